#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

/// A list of scene objects that other code keeps (the battle's fighters, its monsters, the chosen
/// buffs): entries are Ref<T>, so an object that is destroyed simply drops out of the list. Counts,
/// indexes and walks see live objects only, in the order they were added; an object may remove
/// itself, or add others, while the list is being walked.
///
///   static eng::RefList<BaseMonster> Monsters;
///   Monsters.Add(this);                               // when it spawns
///   Monsters.Remove(this);                            // when it dies (or not: destroyed is gone too)
///   for (BaseMonster* m : Monsters) m->OnWaveEnd();   // never a dead one
///   if (Monsters.Count() == 0) NextWave();
template <class T>
class RefList {
public:
    class Iterator {
    public:
        Iterator(const RefList* list, size_t i) : list_(list), i_(i) {
            ++list_->walkers_;
            Skip();
        }
        Iterator(const Iterator& o) : Iterator(o.list_, o.i_) {}
        Iterator& operator=(const Iterator&) = delete;
        ~Iterator() {
            if (--list_->walkers_ == 0) list_->Tidy();
        }
        T* operator*() const { return list_->items_[i_].get(); }
        Iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        // the end is read when compared: objects added during the walk are visited too
        bool operator==(const Iterator& o) const { return Pos() == o.Pos(); }

    private:
        void Skip() {
            while (i_ < list_->items_.size() && !list_->items_[i_]) ++i_;
        }
        size_t Pos() const { return std::min(i_, list_->items_.size()); }
        const RefList* list_;
        size_t i_;
    };

    RefList() = default;
    RefList(const RefList& o) : items_(o.items_) {}
    RefList& operator=(const RefList& o) {
        items_ = o.items_;  // a walk in progress keeps its own count
        return *this;
    }

    void Add(T* obj) {
        if (obj) items_.emplace_back(obj);
    }
    /// Takes out the first entry of `obj`; false when it is not listed.
    bool Remove(const T* obj) {
        for (auto& r : items_)
            if (obj && r.get() == obj) {
                r.Reset();
                Tidy();
                return true;
            }
        return false;
    }
    bool Contains(const T* obj) const {
        if (!obj) return false;
        for (const auto& r : items_)
            if (r.get() == obj) return true;
        return false;
    }
    void Clear() {
        for (auto& r : items_) r.Reset();
        Tidy();
    }

    /// Live objects listed.
    int Count() const {
        Tidy();
        int n = 0;
        for (const auto& r : items_) n += r ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    /// The `index`-th live object (0-based), or none when out of range.
    T* operator[](int index) const {
        if (index < 0) return nullptr;
        Tidy();
        for (const auto& r : items_)
            if (T* p = r.get(); p && index-- == 0) return p;
        return nullptr;
    }
    T* First() const { return (*this)[0]; }
    T* Last() const {
        for (size_t i = items_.size(); i-- > 0;)
            if (T* p = items_[i].get()) return p;
        return nullptr;
    }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, static_cast<size_t>(-1)); }

private:
    // entries of gone objects leave the vector only while nobody walks it
    void Tidy() const {
        if (walkers_ == 0) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }
    mutable std::vector<Ref<T>> items_;
    mutable int walkers_ = 0;
};

}  // namespace eng

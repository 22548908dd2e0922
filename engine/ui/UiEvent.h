#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Reflection.h"

namespace eng {

class Transform;
class GameObject;

/// A listener bound in a layout file: a method (without arguments) called by name on the
/// components of the node at `target` (a path from the control, see ResolveNodePath).
struct PersistentCall {
    std::string target;
    std::string method;
};

template <>
struct JsonConvert<PersistentCall> {
    static bool Read(const Json& j, PersistentCall& out, std::string& err);
    static Json Write(const PersistentCall& v);
};

/// The persistent part of a control's event: resolved against the control once its tree exists.
class PersistentCalls {
public:
    std::vector<PersistentCall> calls;
    /// Finds the targets; a call whose target is missing is reported (file, control, path) and dropped.
    void Resolve(Transform* owner, const std::string& file, std::string_view what);
    /// Calls each method by name; a target that takes no such method is reported once.
    void Invoke() const;
    bool empty() const { return calls.empty(); }

private:
    std::vector<Ref<GameObject>> targets_;
    mutable std::vector<bool> reported_;
    bool resolved_ = false;
    std::string file_;
    std::string what_;
};

/// A control's event (a click, a new value): listeners added from code (functions, or an object
/// and member function that is skipped once the object is destroyed) and calls bound in data.
/// Persistent calls run first, then code listeners in the order they were added; an invoke walks
/// a snapshot, so listeners may add and remove listeners while it runs.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Fn fn) {
        Entry e;
        e.id = ++nextId_;
        e.fn = std::move(fn);
        list_.push_back(std::move(e));
        return list_.back().id;
    }
    template <class T>
    int AddListener(T* obj, void (T::*m)(Args...)) {
        Entry e;
        e.id = ++nextId_;
        e.obj = obj;
        static_assert(sizeof(m) <= sizeof(e.member), "member pointer too large");
        std::memcpy(e.member, &m, sizeof(m));
        if constexpr (std::is_base_of_v<Object, T>) e.guard = static_cast<Object*>(obj)->Id();
        e.fn = [obj, m](Args... a) { (obj->*m)(a...); };
        list_.push_back(std::move(e));
        return list_.back().id;
    }
    void RemoveListener(int id) {
        for (auto it = list_.begin(); it != list_.end(); ++it)
            if (it->id == id) {
                list_.erase(it);
                return;
            }
    }
    /// Removes the most recently added listener with this object and member function.
    template <class T>
    void RemoveListener(T* obj, void (T::*m)(Args...)) {
        unsigned char bytes[sizeof(Entry::member)] = {};
        std::memcpy(bytes, &m, sizeof(m));
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (it->obj == obj && std::memcmp(it->member, bytes, sizeof bytes) == 0) {
                list_.erase(std::next(it).base());
                return;
            }
    }
    /// Removes the listeners added from code; calls bound in data stay.
    void RemoveAllListeners() { list_.clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }

    void Invoke(Args... args) const {
        persistent.Invoke();
        if (list_.empty()) return;
        const std::vector<Entry> snapshot = list_;
        for (const Entry& e : snapshot) {
            if (e.guard && !Object::Alive(e.guard)) continue;
            if (e.fn) e.fn(args...);
        }
    }

    PersistentCalls persistent;

private:
    struct Entry {
        int id = 0;
        Fn fn;
        const void* obj = nullptr;
        alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
        ObjectId guard{};
    };
    std::vector<Entry> list_;
    int nextId_ = 0;
};

}  // namespace eng

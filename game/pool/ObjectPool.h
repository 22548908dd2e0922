#pragma once
// The generic pool core: a store of idle objects, a pool that takes objects back by itself once
// their checker says they are done, and the contracts of factories and checkers.
// Nothing here allocates once the pool has grown to its working size: idle objects sit in a ring,
// handed-out wrappers are recycled and listed intrusively.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

/// The pool library's error.
class ObjectPoolExeception : public std::runtime_error {
public:
    explicit ObjectPoolExeception(const std::string& message) : std::runtime_error(message) {}
};

/// Makes and handles the objects of a pool.
template <class T>
class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    virtual T CreateObject(bool doActive) = 0;
    virtual void DestroyObject(const T& t) = 0;
    virtual void ActivateObject(const T& t) = 0;
    virtual void UnActivateObject(const T& t) = 0;
};

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual T Take() = 0;
    virtual void Restore(const T& t) = 0;
    virtual void AddObject() = 0;
    virtual int IdleCount() const = 0;
    virtual int ActiveCount() const = 0;
    virtual void Clear() = 0;
};

/// A pooled object says it is done by setting Restore; its pool takes it back on its next check.
class IAutoRestoreChecker {
public:
    virtual ~IAutoRestoreChecker() = default;
    bool Restore = false;
};

/// A handed-out object and its checker (none until set).
template <class T>
class IAutoRestoreObject {
public:
    virtual ~IAutoRestoreObject() = default;
    virtual IAutoRestoreChecker* Restore() const = 0;
    virtual void SetRestore(IAutoRestoreChecker* checker) = 0;
    virtual const T& Get() const = 0;
};

/// Scene objects can be destroyed behind a pool's back (a scene unload takes the copies before the
/// pool that lists them); such objects are counted out instead of being touched again.
template <class T>
bool PoolObjectGone(const T&) { return false; }
template <class U>
bool PoolObjectGone(const eng::Ref<U>& r) { return !r; }

/// Idle objects, oldest first, reused oldest first; at most maxIdleCount are kept.
template <class T>
class BaseObjectPool : public IObjectPool<T> {
public:
    BaseObjectPool(IObjectFactory<T>* factory, int maxIdleCount) : factory(factory), maxIdleCount(maxIdleCount) {
        if (!factory) throw ObjectPoolExeception("factory can not be null");
    }

    T Take() override {
        while (count_ > 0) {
            T t = PopFront();
            if (PoolObjectGone(t)) continue;
            factory->ActivateObject(t);
            ++activeCount;
            return t;
        }
        T t = factory->CreateObject(true);
        ++activeCount;
        return t;
    }

    void Restore(const T& t) override {
        --activeCount;
        if (PoolObjectGone(t)) return;
        if (count_ < maxIdleCount) {
            factory->UnActivateObject(t);
            PushBack(t);
        } else {
            factory->DestroyObject(t);
        }
    }

    void AddObject() override {
        if (count_ < maxIdleCount) PushBack(factory->CreateObject(false));
    }

    int IdleCount() const override { return count_; }
    int ActiveCount() const override { return activeCount; }

    /// Destroys the idle objects; handed-out ones are still counted.
    void Clear() override {
        while (count_ > 0) {
            T t = PopFront();
            if (!PoolObjectGone(t)) factory->DestroyObject(t);
        }
    }

    /// A handed-out object that will never come back (destroyed elsewhere): count it out.
    void Discard() { --activeCount; }

    IObjectFactory<T>* factory;
    int maxIdleCount;
    int activeCount = 0;

private:
    // `pools` as a ring: taking the oldest does not shift the others
    T PopFront() {
        T t = std::move(ring_[static_cast<size_t>(head_)]);
        ring_[static_cast<size_t>(head_)] = T{};
        head_ = (head_ + 1) % static_cast<int>(ring_.size());
        --count_;
        return t;
    }
    void PushBack(T t) {
        if (count_ == static_cast<int>(ring_.size())) Grow();
        ring_[static_cast<size_t>((head_ + count_) % static_cast<int>(ring_.size()))] = std::move(t);
        ++count_;
    }
    void Grow() {
        std::vector<T> bigger(ring_.empty() ? 8 : ring_.size() * 2);
        for (int i = 0; i < count_; ++i)
            bigger[static_cast<size_t>(i)] = std::move(ring_[static_cast<size_t>((head_ + i) % static_cast<int>(ring_.size()))]);
        ring_ = std::move(bigger);
        head_ = 0;
    }
    std::vector<T> ring_;
    int head_ = 0;
    int count_ = 0;
};

template <class T>
class ActiveRestoreObjectPool;

/// A handed-out object with its checker. Valid from Take until its object goes back to the pool;
/// the pool reuses the wrapper after that under a new generation.
template <class T>
class AutoRestoreObject final : public IAutoRestoreObject<T> {
public:
    explicit AutoRestoreObject(T t) : t(std::move(t)) {}
    /// Changes each time the pool reuses the wrapper.
    uint32_t generation() const { return gen_; }

    /// The checker, or none (also once the checker's scene object is gone).
    IAutoRestoreChecker* Restore() const override {
        if (checker_ && checkerId_ && !eng::Object::Alive(checkerId_)) return nullptr;
        return checker_;
    }
    void SetRestore(IAutoRestoreChecker* checker) override {
        checker_ = checker;
        const auto* obj = dynamic_cast<const eng::Object*>(checker);
        checkerId_ = obj ? obj->Id() : eng::ObjectId{};
    }
    const T& Get() const override { return t; }

    T t;

private:
    friend class ActiveRestoreObjectPool<T>;
    IAutoRestoreChecker* checker_ = nullptr;
    eng::ObjectId checkerId_;
    uint32_t gen_ = 1;
    AutoRestoreObject* prev_ = nullptr;
    AutoRestoreObject* next_ = nullptr;
    bool listed_ = false;
};

/// What an active pool's Take hands out: its wrapper as it was then. Kept after the object went
/// back, it reads as none and does nothing, even once the wrapper serves another object.
///   auto w = pool->Take();
///   w->SetRestore(checker);   // w->Get() is the object
///   pool->Restore(w);         // a second Restore(w) is ignored
template <class T>
class AutoRestoreHandle {
public:
    AutoRestoreHandle() = default;
    explicit AutoRestoreHandle(AutoRestoreObject<T>* w) : w_(w), gen_(w ? w->generation() : 0) {}

    /// The wrapper, or none once its object went back.
    AutoRestoreObject<T>* get() const { return w_ && w_->generation() == gen_ ? w_ : nullptr; }
    /// The wrapper; a stale handle gives an empty one that holds nothing and keeps nothing.
    IAutoRestoreObject<T>* operator->() const {
        if (AutoRestoreObject<T>* w = get()) return w;
        static AutoRestoreObject<T> inert{T{}};
        inert.SetRestore(nullptr);
        return &inert;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AutoRestoreHandle& o) const { return w_ == o.w_ && gen_ == o.gen_; }

private:
    AutoRestoreObject<T>* w_ = nullptr;
    uint32_t gen_ = 0;
};

template <class T>
class IActiveRestoreObjectPool : public IObjectPool<AutoRestoreHandle<T>> {
public:
    virtual void CheckRestore() = 0;
};

/// A pool that takes its objects back by itself: every handed-out object is listed with its
/// checker, and CheckRestore returns those whose checker reports Restore.
template <class T>
class ActiveRestoreObjectPool : public IActiveRestoreObjectPool<T> {
public:
    using Wrapper = AutoRestoreObject<T>;
    using Handle = AutoRestoreHandle<T>;

    ActiveRestoreObjectPool(IObjectFactory<T>* factory, int maxIdleCount)
        : baseObjectPool(factory, maxIdleCount), factory(factory) {}
    ~ActiveRestoreObjectPool() override = default;
    ActiveRestoreObjectPool(const ActiveRestoreObjectPool&) = delete;
    ActiveRestoreObjectPool& operator=(const ActiveRestoreObjectPool&) = delete;

    Handle Take() override {
        T t = baseObjectPool.Take();
        Wrapper* w = NewWrapper(std::move(t));
        Append(w);
        return Handle(w);
    }

    /// Gives back every listed object whose checker reports Restore, in hand-out order.
    void CheckRestore() override {
        for (Wrapper* w = head_; w;) {
            if (!w->listed_) {
                // a hook run by the last return gave back the one we were about to read: start over
                w = head_;
                continue;
            }
            Wrapper* next = w->next_;
            if (PoolObjectGone(w->t)) {
                Unlink(w);
                baseObjectPool.Discard();
                Recycle(w);
            } else if (IAutoRestoreChecker* c = w->Restore(); c && c->Restore) {
                Unlink(w);
                baseObjectPool.Restore(w->t);
                Recycle(w);
            }
            w = next;
        }
    }

    /// Gives the wrapper's object back now. A handle whose object went back already is ignored.
    void Restore(const Handle& wrapper) override {
        Wrapper* w = wrapper.get();
        if (!w || !w->listed_) return;
        Unlink(w);
        baseObjectPool.Restore(w->t);
        Recycle(w);
    }

    void AddObject() override { baseObjectPool.AddObject(); }
    int IdleCount() const override { return baseObjectPool.IdleCount(); }
    int ActiveCount() const override { return baseObjectPool.ActiveCount(); }
    /// Number of handed-out objects still listed.
    int ListedCount() const { return listed_; }

    /// Destroys the idle objects and every handed-out one.
    void Clear() override {
        baseObjectPool.Clear();
        while (head_) {
            Wrapper* w = head_;
            Unlink(w);
            if (!PoolObjectGone(w->t)) factory->DestroyObject(w->t);
            // destroyed, so no longer out: ActiveCount reads what is really handed out
            baseObjectPool.Discard();
            Recycle(w);
        }
    }

    BaseObjectPool<T> baseObjectPool;
    IObjectFactory<T>* factory;

private:
    Wrapper* NewWrapper(T t) {
        Wrapper* w;
        if (free_) {
            w = free_;
            free_ = w->next_;
            w->t = std::move(t);
        } else {
            store_.push_back(std::make_unique<Wrapper>(std::move(t)));
            w = store_.back().get();
        }
        w->SetRestore(nullptr);
        w->prev_ = w->next_ = nullptr;
        return w;
    }
    void Recycle(Wrapper* w) {
        if (++w->gen_ == 0) w->gen_ = 1;  // handles of its last object go stale
        w->t = T{};
        w->SetRestore(nullptr);
        w->prev_ = nullptr;
        w->next_ = free_;
        free_ = w;
    }
    void Append(Wrapper* w) {
        w->prev_ = tail_;
        w->next_ = nullptr;
        if (tail_) tail_->next_ = w;
        else head_ = w;
        tail_ = w;
        w->listed_ = true;
        ++listed_;
    }
    void Unlink(Wrapper* w) {
        if (w->prev_) w->prev_->next_ = w->next_;
        else head_ = w->next_;
        if (w->next_) w->next_->prev_ = w->prev_;
        else tail_ = w->prev_;
        w->prev_ = w->next_ = nullptr;
        w->listed_ = false;
        --listed_;
    }

    // checkList, in hand-out order
    Wrapper* head_ = nullptr;
    Wrapper* tail_ = nullptr;
    int listed_ = 0;
    Wrapper* free_ = nullptr;
    std::vector<std::unique_ptr<Wrapper>> store_;
};

#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

/// Names one added handler, for Remove.
struct HandlerId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const HandlerId&) const = default;
};

/// The one multicast callback of the game and the engine, with delegate semantics:
/// - handlers run in subscription order; the same handler added twice runs twice;
/// - Remove takes out the most recently added equal handler (one occurrence);
/// - Raise with no handlers does nothing; a raise walks the list as it was when the raise began,
///   so handlers may add or remove (even themselves) while it runs; a raise inside a handler runs at once;
/// - a handler bound to a scene object (a member function of an eng::Object, or any callable
///   added with its owner) is skipped once that object is destroyed and dropped from the list later,
///   so a handler never runs on a dead object even when its owner forgot to remove it.
///
///   PlayerSystem::EventRefreshGold.Add(this, &MainPanel::PlayerSystem_EventRefreshGold);   // in OnRegEvent
///   PlayerSystem::EventRefreshGold.Remove(this, &MainPanel::PlayerSystem_EventRefreshGold); // in OnUnregEvent
///   HandlerId id = button->onClick.Add(this, [this] { Close(); });  // a lambda owned by this component
template <class... Args>
class Event {
public:
    /// A member function; when T is a scene object the handler lives no longer than it.
    template <class T>
    HandlerId Add(T* obj, void (T::*fn)(Args...)) { return Append(Make(obj, fn)); }
    /// A plain function (a lambda without captures counts as one).
    HandlerId Add(void (*fn)(Args...)) { return Append(Make(fn)); }
    /// Any callable bound to `owner`: skipped once the owner is destroyed; removed by its id.
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    HandlerId Add(const Object* owner, F&& fn) {
        Handler h = MakeCallable(std::forward<F>(fn));
        if (owner) h.guard = owner->Id();
        return Append(std::move(h));
    }
    /// A callable that belongs to no object: it runs until it is removed by its id.
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, void (*)(Args...)>)
    HandlerId Add(F&& fn) { return Append(MakeCallable(std::forward<F>(fn))); }

    template <class T>
    void Remove(T* obj, void (T::*fn)(Args...)) { EraseLast([h = Make(obj, fn)](const Handler& x) { return x.SameTarget(h); }); }
    void Remove(void (*fn)(Args...)) { EraseLast([h = Make(fn)](const Handler& x) { return x.SameTarget(h); }); }
    void Remove(HandlerId id) { EraseLast([id](const Handler& x) { return x.id == id.value; }); }

    /// Raises the event. Arguments are passed by value to every handler.
    void Raise(Args... args) const {
        auto snapshot = list_;  // shared, immutable: no allocation per raise
        if (!snapshot) return;
        bool dead = false;
        for (const Handler& h : *snapshot) {
            if (h.Dead()) {
                dead = true;
                continue;
            }
            h.thunk(h, args...);
        }
        if (dead) Prune();
    }
    void operator()(Args... args) const { Raise(args...); }

    /// Handlers in the list (those of destroyed objects until they are dropped).
    size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

    template <class T>
    bool Contains(T* obj, void (T::*fn)(Args...)) const {
        if (!list_) return false;
        const Handler h = Make(obj, fn);
        for (const Handler& x : *list_)
            if (x.SameTarget(h) && !x.Dead()) return true;
        return false;
    }

private:
    struct Handler {
        void* obj = nullptr;
        alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};
        void (*thunk)(const Handler&, Args...) = nullptr;
        std::shared_ptr<std::function<void(Args...)>> callable;  // shared: copying the list copies no captures
        ObjectId guard;
        uint32_t id = 0;
        bool Dead() const { return guard && !Object::Alive(guard); }
        bool SameTarget(const Handler& o) const {
            return !callable && obj == o.obj && thunk == o.thunk && std::memcmp(fn, o.fn, sizeof fn) == 0;
        }
    };

    template <class T>
    static Handler Make(T* obj, void (T::*m)(Args...)) {
        using M = void (T::*)(Args...);
        static_assert(sizeof(M) <= sizeof(Handler::fn), "member pointer too large");
        Handler h;
        h.obj = static_cast<void*>(obj);
        std::memcpy(h.fn, &m, sizeof(M));
        h.thunk = [](const Handler& self, Args... a) {
            M mm;
            std::memcpy(&mm, self.fn, sizeof(M));
            (static_cast<T*>(self.obj)->*mm)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>)
            if (obj) h.guard = static_cast<const Object*>(obj)->Id();
        return h;
    }
    static Handler Make(void (*f)(Args...)) {
        using F = void (*)(Args...);
        Handler h;
        std::memcpy(h.fn, &f, sizeof(F));
        h.thunk = [](const Handler& self, Args... a) {
            F ff;
            std::memcpy(&ff, self.fn, sizeof(F));
            ff(a...);
        };
        return h;
    }
    template <class F>
    static Handler MakeCallable(F&& fn) {
        Handler h;
        h.callable = std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn));
        h.thunk = [](const Handler& self, Args... a) { (*self.callable)(a...); };
        return h;
    }

    // Copy on write: a raise in progress keeps its own snapshot alive. Each copy leaves out the
    // handlers of destroyed objects.
    using List = std::vector<Handler>;
    std::shared_ptr<List> LiveCopy() const {
        auto next = std::make_shared<List>();
        if (list_) {
            next->reserve(list_->size() + 1);
            for (const Handler& h : *list_)
                if (!h.Dead()) next->push_back(h);
        }
        return next;
    }
    HandlerId Append(Handler h) {
        h.id = ++nextId_;
        if (h.id == 0) h.id = ++nextId_;
        auto next = LiveCopy();
        next->push_back(std::move(h));
        const HandlerId id{next->back().id};
        list_ = std::move(next);
        return id;
    }
    template <class Match>
    void EraseLast(Match match) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if (!match((*list_)[i])) continue;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            Publish(std::move(next));
            return;
        }
    }
    void Prune() const {
        if (list_) Publish(LiveCopy());
    }
    void Publish(std::shared_ptr<List> next) const {
        if (next->empty()) list_.reset();
        else list_ = std::move(next);
    }

    mutable std::shared_ptr<const List> list_;
    uint32_t nextId_ = 0;
};

}  // namespace eng

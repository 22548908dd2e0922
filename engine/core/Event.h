#pragma once
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

/// A multicast callback with delegate semantics:
/// - handlers run in subscription order; the same handler added twice runs twice;
/// - Remove takes out the most recently added equal handler (one occurrence);
/// - Raise with no handlers does nothing; a raise walks the list as it was when the raise began,
///   so handlers may add or remove (even themselves) while it runs; a raise inside a handler runs at once.
/// A handler is an (object, member function) pair or a plain function, so it can be compared and removed.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* obj, void (T::*fn)(Args...)) { Append(Make(obj, fn)); }
    void Add(void (*fn)(Args...)) { Append(Make(fn)); }
    template <class T>
    void Remove(T* obj, void (T::*fn)(Args...)) { Erase(Make(obj, fn)); }
    void Remove(void (*fn)(Args...)) { Erase(Make(fn)); }

    /// Raises the event. Arguments are passed by value to every handler.
    void Raise(Args... args) const {
        auto snapshot = list_;  // shared, immutable: no allocation per raise
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h.thunk(h.obj, h.fn, args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

    template <class T>
    bool Contains(T* obj, void (T::*fn)(Args...)) const {
        Handler h = Make(obj, fn);
        if (!list_) return false;
        for (const Handler& x : *list_) if (x == h) return true;
        return false;
    }

private:
    struct Handler {
        void* obj = nullptr;
        alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        bool operator==(const Handler& o) const {
            return obj == o.obj && thunk == o.thunk && std::memcmp(fn, o.fn, sizeof fn) == 0;
        }
    };

    template <class T>
    static Handler Make(T* obj, void (T::*m)(Args...)) {
        using M = void (T::*)(Args...);
        static_assert(sizeof(M) <= sizeof(Handler::fn), "member pointer too large");
        Handler h;
        h.obj = static_cast<void*>(obj);
        std::memcpy(h.fn, &m, sizeof(M));
        h.thunk = [](void* o, const unsigned char* f, Args... a) {
            M mm;
            std::memcpy(&mm, f, sizeof(M));
            (static_cast<T*>(o)->*mm)(a...);
        };
        return h;
    }
    static Handler Make(void (*f)(Args...)) {
        using F = void (*)(Args...);
        Handler h;
        std::memcpy(h.fn, &f, sizeof(F));
        h.thunk = [](void*, const unsigned char* fb, Args... a) {
            F ff;
            std::memcpy(&ff, fb, sizeof(F));
            ff(a...);
        };
        return h;
    }

    // Copy on write: a raise in progress keeps its own snapshot alive.
    void Append(const Handler& h) {
        auto next = list_ ? std::make_shared<std::vector<Handler>>(*list_) : std::make_shared<std::vector<Handler>>();
        next->push_back(h);
        list_ = std::move(next);
    }
    void Erase(const Handler& h) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == h) {
                auto next = std::make_shared<std::vector<Handler>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                if (next->empty()) list_.reset(); else list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace eng

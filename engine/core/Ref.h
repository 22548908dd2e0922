/*
 * Keeps a raw pointer beside the object's id and asks the object table about the id before handing
 * the pointer out.
 */
#pragma once
#include "engine/core/Object.h"

namespace eng {

/// A typed, non-owning handle to a scene object; reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Reads the id from p itself, so p must be null or a live object here.
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return (ptr_ && Object::Alive(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { ptr_ = nullptr; id_ = {}; }

    // Two refs whose different objects are both gone compare equal, since both read as null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace eng

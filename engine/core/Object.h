#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// A slot and a generation: a handle that can tell when its object is gone.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t gen = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return gen != 0; }
};

/// Base of everything that lives in a scene (objects, transforms, components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.slot); }

    /// True while this object exists (until its deferred destruction has run).
    static bool Alive(ObjectId id);
    static Object* Lookup(ObjectId id);
    /// How many objects have gone so far: pointers checked alive at one count are all still
    /// alive while it stays the same (a walk over many kept pointers checks them only then).
    static uint64_t GoneCount();

private:
    ObjectId id_;
};

}  // namespace eng

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Geometry.h"
#include "engine/render/Bounds.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;

/// What a contact callback learns about the other side of a contact.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Transform* transform = nullptr;    ///< the other body: its rigid body's object, else the collider's
    Rigidbody* rigidbody = nullptr;    ///< the other collider's rigid body, or null
    int layer = 0;                     ///< the layer of `gameObject`
    Vector3 point{0};                  ///< the first contact point, world space
    Vector3 normal{0, 1, 0};           ///< unit, from the other collider towards this one
    float separation = 0;              ///< gap at the contact; negative while overlapping
    Vector3 relativeVelocity{0};       ///< the other body's velocity minus this one's (rigid bodies only)
    Collider* thisCollider = nullptr;  ///< the collider of the receiving side
};

/// Base of the collision shapes. A collider takes part while it is enabled on an active object;
/// `center` is in the object's local space and every size follows the object's scale.
/// Triggers report overlaps (OnTrigger*) and never push; solid colliders report contacts
/// (OnCollision*). Either kind reports only against a collider that moves: one with a rigid body
/// or a character body (two static colliders never talk).
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};

    /// The rigid body this collider moves with: on its object or the nearest parent with one.
    Rigidbody* attachedRigidbody() const;
    /// The world-axis box around the collider as it stands now.
    Bounds bounds() const;
    /// The shape in world space, worked out from the transform now.
    virtual phys::Shape WorldShape() const = 0;
    /// The shape as the step and the queries see it: WorldShape, worked out again only when the
    /// transform (or one above it) moved or a size of the collider changed since.
    const phys::Shape& CurrentShape() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Non-zero while in the physics world; a new number each time it enters.
    uint32_t serial() const { return serial_; }

private:
    friend class PhysicsWorld;
    uint32_t serial_ = 0;
    int index_ = -1;
    bool isController_ = false;
    // the body found last, kept while neither the hierarchy nor the set of bodies changes
    mutable Rigidbody* body_ = nullptr;
    mutable uint64_t bodyHierarchy_ = ~uint64_t{0}, bodyBodies_ = ~uint64_t{0};

protected:
    void MarkController() { isController_ = true; }
    /// What the shape is made of besides the transform (the centre here; sizes in the kinds).
    static constexpr int kShapeInputs = 8;
    virtual void ShapeInputs(float (&out)[kShapeInputs]) const;

private:
    mutable phys::Shape shape_;
    mutable const Transform* shapeOf_ = nullptr;  // the transform it was worked out from
    mutable uint32_t shapeAt_ = 0;                // and its changeCount() then
    mutable float shapeInputs_[kShapeInputs] = {};
};

/// A ball. Its world radius is `radius` times the largest of the object's scale factors.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    phys::Shape WorldShape() const override;

protected:
    void ShapeInputs(float (&out)[kShapeInputs]) const override;
};

/// A capsule: `height` end to end (caps included) along the local axis `direction`
/// (0 = X, 1 = Y, 2 = Z), `radius` round it.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    phys::Shape WorldShape() const override;

protected:
    void ShapeInputs(float (&out)[kShapeInputs]) const override;
};

/// A box of `size` in local space, turned with the object.
class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    phys::Shape WorldShape() const override;

protected:
    void ShapeInputs(float (&out)[kShapeInputs]) const override;
};

}  // namespace eng

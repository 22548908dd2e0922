/*
 * Turns collider settings and transforms into world-space shapes, and enters or removes colliders
 * and rigid bodies in the PhysicsWorld as they are enabled and disabled. WorldShape builds a shape
 * afresh from the transform's matrix, while CurrentShape keeps the last one and compares the
 * transform, its change count and the values from ShapeInputs to decide whether it still holds. A
 * kind of collider therefore has to keep its WorldShape and ShapeInputs in step.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// The object's world frame split into unit axes and scale factors.
struct Frame {
    Vector3 origin;
    Vector3 axis[3];
    Vector3 scale;
};

// The length of each matrix column is the scale on that axis, so scales are never negative and a
// mirrored axis shows in its direction instead. A column squashed to nothing falls back to the
// world axis, which keeps the axes unit length and avoids a division by zero.
Frame FrameOf(const Transform* t) {
    static const Vector3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Matrix4& m = t->localToWorldMatrix();
    Frame f;
    f.origin = Vector3(m[3]);
    for (int i = 0; i < 3; ++i) {
        Vector3 col(m[i]);
        float l = glm::length(col);
        f.scale[i] = l;
        f.axis[i] = l > 1e-12f ? col / l : unit[i];
    }
    return f;
}

Vector3 PointIn(const Frame& f, const Vector3& local) {
    return f.origin + f.axis[0] * (local.x * f.scale.x) + f.axis[1] * (local.y * f.scale.y) +
           f.axis[2] * (local.z * f.scale.z);
}

}  // namespace

// ------------------------------------------------------------------ Collider
void Collider::OnEnable() { Runtime::Get().System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    // Disabling can happen while the runtime is going away, so neither it nor the physics world is
    // taken for granted or created here.
    if (!Runtime::Exists()) return;
    if (auto* w = Runtime::Get().FindSystem<PhysicsWorld>()) w->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!Runtime::Exists()) return nullptr;
    auto* w = Runtime::Get().FindSystem<PhysicsWorld>();
    return w ? w->BodyOf(this) : nullptr;
}

const phys::Shape& Collider::CurrentShape() const {
    // Slots a collider kind does not fill stay zero on both sides of the comparison.
    float in[kShapeInputs] = {};
    ShapeInputs(in);
    const Transform* t = transform();
    bool same = t == shapeOf_ && t->changeCount() == shapeAt_;
    for (int i = 0; i < kShapeInputs && same; ++i) same = in[i] == shapeInputs_[i];  // a NaN is never the same
    if (same) return shape_;
    shape_ = WorldShape();  // reading the matrix brings it up to date: a later change counts again
    shapeOf_ = t;
    shapeAt_ = t->changeCount();
    std::copy(std::begin(in), std::end(in), std::begin(shapeInputs_));
    return shape_;
}

// The centre takes slots 0 to 2 and the derived kinds write their sizes from slot 3 on. A value
// that WorldShape reads but no slot holds would leave CurrentShape returning an old shape after it
// changes.
void Collider::ShapeInputs(float (&out)[kShapeInputs]) const {
    out[0] = center.x;
    out[1] = center.y;
    out[2] = center.z;
}

void SphereCollider::ShapeInputs(float (&out)[kShapeInputs]) const {
    Collider::ShapeInputs(out);
    out[3] = radius;
}

void CapsuleCollider::ShapeInputs(float (&out)[kShapeInputs]) const {
    Collider::ShapeInputs(out);
    out[3] = radius;
    out[4] = height;
    out[5] = static_cast<float>(direction);
}

void BoxCollider::ShapeInputs(float (&out)[kShapeInputs]) const {
    Collider::ShapeInputs(out);
    out[3] = size.x;
    out[4] = size.y;
    out[5] = size.z;
}

// slopeLimit and skinWidth are left out because they do not alter the capsule.
void CharacterController::ShapeInputs(float (&out)[kShapeInputs]) const {
    Collider::ShapeInputs(out);
    out[3] = radius;
    out[4] = height;
}

Bounds Collider::bounds() const {
    phys::Shape s = WorldShape();
    Bounds b;
    b.SetMinMax(s.lo, s.hi);
    return b;
}

phys::Shape SphereCollider::WorldShape() const {
    // a ball needs only its centre and the largest scale factor
    const Matrix4& m = transform()->localToWorldMatrix();
    // Squared lengths are compared so that one square root is enough: scales 1, 2, 3 and radius
    // 0.5 give a world radius of 1.5.
    float s2 = std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                         glm::dot(Vector3(m[2]), Vector3(m[2]))});
    return phys::MakeSphere(Vector3(m * Vector4(center, 1.0f)), std::max(0.0f, radius) * std::sqrt(s2));
}

phys::Shape CapsuleCollider::WorldShape() const {
    Frame f = FrameOf(transform());
    // A direction outside 0 to 2 counts as Y, which also keeps the axis indices below in range.
    int dir = (direction >= 0 && direction <= 2) ? direction : 1;
    int u = (dir + 1) % 3, v = (dir + 2) % 3;
    float r = std::max(0.0f, radius) * std::max(f.scale[u], f.scale[v]);
    float halfLen = std::max(0.0f, height) * f.scale[dir] * 0.5f;
    // The height includes the caps, so the inner segment is shorter: height 2 and radius 0.5 at
    // scale 1 give seg 0.5 on either side of the centre. When the height is less than the diameter
    // seg is 0 and the capsule becomes a ball.
    float seg = std::max(0.0f, halfLen - r);
    Vector3 c = PointIn(f, center);
    return phys::MakeCapsule(c - f.axis[dir] * seg, c + f.axis[dir] * seg, r);
}

phys::Shape BoxCollider::WorldShape() const {
    Frame f = FrameOf(transform());
    // A negative size is taken as its absolute value, since the box tests need half extents of
    // zero or more.
    Vector3 half = glm::abs(size) * 0.5f * f.scale;
    return phys::MakeBox(PointIn(f, center), f.axis, half);
}

// ------------------------------------------------------------------ CharacterController shape
phys::Shape CharacterController::ShapeAt(const Vector3& position) const {
    Frame f = FrameOf(transform());
    // The offset of the centre still turns and scales with the transform; only the origin is
    // swapped for the given position.
    Vector3 c = position + (PointIn(f, center) - f.origin);
    float r = std::max(0.0f, radius) * std::max(f.scale.x, f.scale.z);
    float halfLen = std::max(0.0f, height) * f.scale.y * 0.5f;
    float seg = std::max(0.0f, halfLen - r);
    const Vector3 up{0, 1, 0};  // a walking body stays upright whatever its transform's turn
    return phys::MakeCapsule(c - up * seg, c + up * seg, r);
}

phys::Shape CharacterController::WorldShape() const { return ShapeAt(transform()->position()); }

// ------------------------------------------------------------------ Rigidbody
Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::OnEnable() { Runtime::Get().System<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
    if (!Runtime::Exists()) return;
    if (auto* w = Runtime::Get().FindSystem<PhysicsWorld>()) w->Remove(this);
}

}  // namespace eng

#pragma once
// World-space shapes and the tests between them, shared by the step, the queries and the
// character body. Every shape is a core (a point, a segment or a box) grown by a radius.
#include <cstdint>

#include "engine/math/Math.h"

namespace eng::phys {

enum class ShapeKind : uint8_t { Sphere, Capsule, Box };

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 p0{0}, p1{0};  // sphere: p0 == p1 is the centre; capsule: the segment; box: p0 is the centre
    float radius = 0;      // spheres and capsules
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    Vector3 half{0};       // box: half sizes along the axes
    Vector3 lo{0}, hi{0};  // the box around it, world axes

    Vector3 Center() const { return (p0 + p1) * 0.5f; }
};

Shape MakeSphere(const Vector3& c, float r);
Shape MakeCapsule(const Vector3& a, const Vector3& b, float r);
Shape MakeBox(const Vector3& c, const Vector3 axes[3], const Vector3& half);

/// How two shapes meet: `distance` is the gap (negative: how deep they overlap), `normal` points
/// from b towards a, `point` lies between the two surfaces.
struct Contact {
    float distance = 0;
    Vector3 normal{0, 1, 0};
    Vector3 point{0};
};

/// True when a and b are no further apart than `maxDistance` (0: touching or overlapping).
bool Touch(const Shape& a, const Shape& b, float maxDistance, Contact& out);

/// The nearest entry of a ray (unit direction) into the shape within `maxDistance`; a ray that
/// starts inside a shape does not hit it.
bool RayHit(const Shape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& t, Vector3& normal);

inline bool BoxesOverlap(const Vector3& alo, const Vector3& ahi, const Vector3& blo, const Vector3& bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z && blo.z <= ahi.z;
}
/// Slab test of a ray against a world box; true when it enters it before `maxDistance`.
bool RayBox(const Vector3& lo, const Vector3& hi, const Vector3& origin, const Vector3& dir, float maxDistance);

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);

}  // namespace eng::phys

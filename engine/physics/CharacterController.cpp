/*
 * Moves an upright capsule through the blockers gathered from the physics world, sliding along
 * what it hits. Move collects the blockers once, walks the motion in short steps, pushes the
 * capsule out after each step and writes the transform a single time at the end. SimpleMove adds
 * gravity to a walking speed and hands the result to Move. They share grounded_, which Move works
 * out and SimpleMove reads to restart its fall speed.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Log.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Penetrations smaller than this are left alone, so a body resting against a wall stays put.
constexpr float kSlop = 1e-5f;

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    flags_ = CollisionFlags::None;
    // The early returns clear the flags but keep grounded_ and velocity_ from the previous move.
    if (!isActiveAndEnabled() || serial() == 0) return flags_;
    if (!Finite(motion)) {
        BB_LOG_WARN("CharacterController.Move on '{}': motion ({}, {}, {}) is not a number; not moved", name(),
                    motion.x, motion.y, motion.z);
        return flags_;
    }
    PhysicsWorld& world = Runtime::Get().System<PhysicsWorld>();
    Transform* t = transform();
    const Vector3 start = t->position();
    const phys::Shape s0 = ShapeAt(start);
    // The segment ends are kept relative to the start, so a trial position needs no write to the
    // transform.
    const Vector3 o0 = s0.p0 - start, o1 = s0.p1 - start;
    const float r = s0.radius;

    // everything the move could reach: the whole path plus a radius round it
    static thread_local std::vector<phys::Shape> blockers;
    const float reach = glm::length(motion) + r + skinWidth + PhysicsWorld::kContactOffset;
    world.GatherBlockers(this, s0.lo - Vector3(reach), s0.hi + Vector3(reach), blockers);

    const float cosLimit = std::cos(math::Clamp(slopeLimit, 0.0f, 90.0f) * math::Deg2Rad);
    Vector3 pos = start;
    Vector3 remaining = motion;
    auto shapeAt = [&](const Vector3& p) { return phys::MakeCapsule(p + o0, p + o1, r); };
    // pushes out of whatever the body overlaps and takes the blocked share off the rest of the move
    auto resolve = [&]() {
        // Each pass undoes the deepest overlap alone and tests again, since a push out of one wall
        // can press the body into another.
        for (int iter = 0; iter < 4; ++iter) {
            phys::Shape me = shapeAt(pos);
            phys::Contact deepest;
            bool any = false;
            for (const phys::Shape& b : blockers) {
                phys::Contact ct;
                if (!phys::Touch(me, b, 0.0f, ct) || ct.distance > -kSlop) continue;
                if (!any || ct.distance < deepest.distance) {
                    deepest = ct;
                    any = true;
                }
            }
            if (!any) return;
            const Vector3 n = deepest.normal;
            pos += n * -deepest.distance;
            // With a 45 degree limit cosLimit is about 0.707: a normal with y 0.8 is ground, one
            // with y 0.5 is a side.
            if (n.y >= cosLimit) flags_ = flags_ | CollisionFlags::Below;
            else if (n.y <= -cosLimit) flags_ = flags_ | CollisionFlags::Above;
            else flags_ = flags_ | CollisionFlags::Sides;
            float into = glm::dot(remaining, n);
            // Taking off the part that runs into the surface leaves the slide: (1, -1, 0) against
            // a normal of (0, 1, 0) becomes (1, 0, 0).
            if (into < 0) remaining -= n * into;
        }
    };

    // short steps (half the radius) so no wall is ever stepped over
    const float maxStep = std::max(r * 0.5f, 0.005f);
    resolve();
    for (int guard = 0; guard < 4096 && glm::dot(remaining, remaining) > 1e-12f; ++guard) {
        Vector3 step = remaining;
        float len = glm::length(step);
        if (len > maxStep) step *= maxStep / len;
        remaining -= step;
        pos += step;
        resolve();
    }

    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    // Below is set by a push upwards, which a body resting without overlap never gets, so the
    // ground is probed within skinWidth. The probe leaves flags_ alone: grounded_ can be true
    // without Below.
    if (!grounded_) {
        phys::Shape me = shapeAt(pos);
        for (const phys::Shape& b : blockers) {
            phys::Contact ct;
            if (phys::Touch(me, b, skinWidth, ct) && ct.normal.y >= cosLimit) {
                grounded_ = true;
                break;
            }
        }
    }
    t->SetPosition(pos);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vector3{0};
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    float g = Runtime::Get().System<PhysicsWorld>().gravity.y;
    // A direct call to Move may have landed the body since the last SimpleMove, and the old fall
    // speed must not carry on.
    if (grounded_ && fallSpeed_ < 0) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(Vector3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

}  // namespace eng

// Physics components as data files know them.
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace eng {
namespace {

// A size below zero is a data fault: say where, and use zero so the object still loads.
void CheckSize(const LoadContext& ctx, Component& c, const char* type, const char* field, float& value) {
    // Written so that NaN does not pass: it compares false, is logged and becomes 0 like a
    // negative size.
    if (value >= 0) return;
    BB_LOG_ERROR("{}: {} on '{}': '{}' is {}, below zero; 0 is used", ctx.file, type, c.name(), field, value);
    value = 0;
}

// Adds the fields the three collider shapes have in common, before each block adds its own.
// `enabled` goes through its getter and setter instead of a member pointer, so a loaded value runs
// SetEnabled.
template <class T>
void ColliderFields(TypeBuilder<T>& b) {
    b.template Property<bool>(
         "enabled", [](const T& c) { return c.enabled(); }, [](T& c, const bool& v) { c.SetEnabled(v); })
        .Field("isTrigger", &T::isTrigger)
        .Field("center", &T::center);
}

}  // namespace

// The strings are the names data files use for types and fields, so changing one stops existing
// files from matching. Each block has its own scope because the builder has a different type every
// time.
void RegisterPhysicsTypes() {
    {
        auto b = ComponentRegistry::Register<SphereCollider>("SphereCollider");
        ColliderFields(b);
        b.Field("radius", &SphereCollider::radius).OnLinked([](SphereCollider& c, const LoadContext& ctx) {
            CheckSize(ctx, c, "SphereCollider", "radius", c.radius);
        });
    }
    {
        auto b = ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
        ColliderFields(b);
        b.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction)
            .OnLinked([](CapsuleCollider& c, const LoadContext& ctx) {
                CheckSize(ctx, c, "CapsuleCollider", "radius", c.radius);
                CheckSize(ctx, c, "CapsuleCollider", "height", c.height);
                // This has an upper bound and a fallback other than zero, so CheckSize does not
                // fit: a direction of 3 is logged and becomes 1, the y axis.
                if (c.direction < 0 || c.direction > 2) {
                    BB_LOG_ERROR("{}: CapsuleCollider on '{}': 'direction' is {}, not 0 (x), 1 (y) or 2 (z); 1 is used",
                                 ctx.file, c.name(), c.direction);
                    c.direction = 1;
                }
            });
    }
    {
        auto b = ComponentRegistry::Register<BoxCollider>("BoxCollider");
        ColliderFields(b);
        b.Field("size", &BoxCollider::size).OnLinked([](BoxCollider& c, const LoadContext& ctx) {
            // Each axis is checked alone, so the log names the faulty one and the others keep
            // their values: (2, -1, 3) loads as (2, 0, 3).
            CheckSize(ctx, c, "BoxCollider", "size x", c.size.x);
            CheckSize(ctx, c, "BoxCollider", "size y", c.size.y);
            CheckSize(ctx, c, "BoxCollider", "size z", c.size.z);
        });
    }
    {
        auto b = ComponentRegistry::Register<CharacterController>("CharacterController");
        // ColliderFields is not used here, since it would also offer `isTrigger`, which the world
        // disregards for controllers; `enabled` and `center` are therefore listed by hand.
        b.Property<bool>(
             "enabled", [](const CharacterController& c) { return c.enabled(); },
             [](CharacterController& c, const bool& v) { c.SetEnabled(v); })
            .Field("center", &CharacterController::center)
            .Field("radius", &CharacterController::radius)
            .Field("height", &CharacterController::height)
            .Field("slopeLimit", &CharacterController::slopeLimit)
            .Field("skinWidth", &CharacterController::skinWidth)
            .OnLinked([](CharacterController& c, const LoadContext& ctx) {
                CheckSize(ctx, c, "CharacterController", "radius", c.radius);
                CheckSize(ctx, c, "CharacterController", "height", c.height);
                CheckSize(ctx, c, "CharacterController", "skinWidth", c.skinWidth);
            });
    }
    // These values are taken as read, with no link step. PhysicsWorld::Integrate applies a drag
    // only when it is above zero, and for bodies that are not kinematic it resets a velocity that
    // is not finite to zero.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace eng

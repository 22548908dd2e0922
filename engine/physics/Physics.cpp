/*
 * Passes the static query and settings calls on to the one PhysicsWorld held by the Runtime and
 * keeps no state of its own. A query first turns its trigger option into a plain bool, then hands
 * its arguments over. Setters write straight into the world, so the next query or step already
 * uses the new value.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {
PhysicsWorld& World() { return Runtime::Get().System<PhysicsWorld>(); }
// UseGlobal reads the world's setting at the moment of the call; Ignore gives false and Collide
// gives true whatever that setting is.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? World().queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}
}  // namespace

GameObject* RaycastHit::gameObject() const { return transform ? transform->gameObject() : nullptr; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // The direction may have any length but zero: the world scales it to 1, so distances are in
    // world units. On a miss `hit` is left as it was.
    return World().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), &hit);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers), &hit);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, HitTriggers(triggers));
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                           QueryTriggerInteraction triggers) {
    // The world clears `results` before it checks its input, so the size is this query's count,
    // and 0 for a negative radius.
    World().OverlapSphere(center, radius, layerMask, HitTriggers(triggers), results);
    return static_cast<int>(results.size());
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

Vector3 Physics::gravity() { return World().gravity; }
void Physics::SetGravity(const Vector3& g) { World().gravity = g; }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { World().queriesHitTriggers = value; }

}  // namespace eng

#pragma once
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

/// The first thing a ray met.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};   ///< the surface normal at `point`
    float distance = 0;  ///< from the ray's origin to `point`
    Collider* collider = nullptr;
    Transform* transform = nullptr;  ///< the collider's rigid body's object, else the collider's
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
};

/// Whether a query sees triggers: UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Layer masks are one bit per layer: (1 << layer).
constexpr int LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }

/// Queries and settings of the physics world. Queries see enabled colliders on active objects as
/// they stand now (not as of the last step), except those of objects queued for destruction.
/// A ray that starts inside a collider does not hit it.
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on the layers of `layerMask` along the ray, within `maxDistance`.
    /// Colliders on other layers are looked through. Equal distances go to the older collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider on the masked layers that touches the ball, oldest first.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into `results` (cleared first, its storage reused, so a query every frame
    /// allocates nothing); returns how many.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Layers 0..31: whether colliders on layers a and b pass through each other unnoticed
    /// (no contacts, no triggers, no blocking of character bodies). Queries are not affected.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace eng

#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// Which sides a character body touched during its last move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags f) { return (static_cast<int>(set) & static_cast<int>(f)) != 0; }

/// A walking body: an upright capsule (`height` end to end, `radius` round it, `center` in local
/// space) that moves only when told to. Move collides with the static solid colliders (those
/// with neither a rigid body nor a character body: walls, props, the ground) and slides along
/// them; it passes through triggers, rigid bodies, other characters and its own hierarchy.
/// For contacts and triggers it counts as a moving collider.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  ///< degrees: steeper surfaces are walls, flatter ones ground
    float skinWidth = 0.02f;   ///< ground this close below still counts as standing on it

    CharacterController() { MarkController(); }

    /// Moves by `motion` (world units), stopping at static colliders and sliding along them.
    CollisionFlags Move(const Vector3& motion);
    /// Walks at `speed` (units per second, its y ignored) for this frame, falling under gravity
    /// while nothing holds it up. True when it ends on the ground.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// How fast the last move went (units per second of frame time).
    Vector3 velocity() const { return velocity_; }

    phys::Shape WorldShape() const override;
    /// The shape if its transform stood at `position`.
    phys::Shape ShapeAt(const Vector3& position) const;

protected:
    void ShapeInputs(float (&out)[kShapeInputs]) const override;

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0};
    float fallSpeed_ = 0;
};

}  // namespace eng

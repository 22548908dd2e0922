#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

/// A body the physics step moves. A kinematic body goes where its transform is put; a
/// non-kinematic one also moves by its velocity (with gravity and drag) on every step and is
/// pushed out of static solid colliders, losing the speed that drove it in. Bodies do not push
/// each other: contacts between two bodies are reported, never resolved.
class Rigidbody : public Component {
public:
    Vector3 velocity{0, 0, 0};         ///< world units per second
    Vector3 angularVelocity{0, 0, 0};  ///< radians per second about world axes
    float mass = 1.0f;
    float drag = 0.0f;                 ///< share of the velocity lost per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng

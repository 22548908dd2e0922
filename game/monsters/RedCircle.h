#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class Transform;
}

/// A ground circle where a projectile will land: its inner disc ("ChangeRedCircle") grows to full
/// size while the blow comes. It has no timer: the monster that laid it releases it at the impact
/// or when it dies. The meteorite, fireball and stone circles are this one.
class RedCircle : public eng::Component, public IAutoRestoreChecker {
public:
    eng::Ref<eng::Transform> changeRedCircle;
    /// The fill's base duration in seconds.
    float time = 0;

    /// Ready to grow over `time` seconds (and the monster's lead time): the disc back to nothing,
    /// with whatever growth a previous volley left on it stopped.
    void Init(float time);
    /// Placed at `position`, 1.2 times `scale` across (`scale` is the damage area's diameter).
    void Place(const eng::Vector3& position, float scale);
    /// Grows the inner disc to full size over `time` + `t` seconds.
    void RedCircleExpand(float t);
    void CheckRestore();

    void Awake() override;
};

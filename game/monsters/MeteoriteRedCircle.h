#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class Transform;
}

/// The ground circle where a meteorite will land: its inner disc ("ChangeRedCircle") grows to full size
/// while the blow comes. It has no timer: the monster that laid it releases it at the impact or when
/// it dies.
class MeteoriteRedCircle : public eng::Component, public IAutoRestoreChecker {
public:
    eng::Ref<eng::Transform> changeRedCircle;
    /// The fill's base duration in seconds.
    float time = 0;

    /// Ready to grow over `time` seconds (and the monster's lead time).
    void Init(float time);
    /// Grows the inner disc to full size over `time` + `t` seconds.
    void RedCircleExpand(float t);
    void CheckRestore();

    void Awake() override;
};

/// Hands out circles from "MeteoriteRedCircleObjectPool", scaled to 1.2 times `scale` (the damage area's diameter).
class MeteoriteRedCircleFactory : public SpawnFactory<MeteoriteRedCircleFactory, MeteoriteRedCircle> {
public:
    MeteoriteRedCircle* CreateMeteoriteRedCircle(float time, const eng::Vector3& position, float scale);
};

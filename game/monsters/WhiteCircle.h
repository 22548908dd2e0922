#pragma once
#include "engine/math/Math.h"
#include "game/monsters/TimedEffect.h"

/// The ground marker of a robot's special skill: shown for `sustainTime` seconds, or until the
/// robot's skill ends first.
class WhiteCircle : public TimedEffect {
public:
    /// Lifetime in seconds.
    float sustainTime = 0;

    void Init(float sustainTime);
    void CheckRestore();

protected:
    float Lifetime() const override { return sustainTime; }
};

/// Hands out markers from "WhiteCircleObjectPool", scaled to `scale`.
class WhiteCircleFactory : public SpawnFactory<WhiteCircleFactory, WhiteCircle> {
public:
    WhiteCircle* CreateWhiteCircle(const eng::Vector3& position, float scale, float sustainTime);
};

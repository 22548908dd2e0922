#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The ground marker of a robot's special skill: shown for `sustainTime` seconds, or until the
/// robot's skill ends first.
class WhiteCircle : public eng::Component, public IAutoRestoreChecker {
public:
    /// Lifetime in seconds.
    float sustainTime = 0;

    void Init(float sustainTime);
    void CheckRestore();

    void Update() override;

private:
    float time = 0;
};

/// Hands out markers from "WhiteCircleObjectPool", scaled to `scale`.
class WhiteCircleFactory : public SpawnFactory<WhiteCircleFactory, WhiteCircle> {
public:
    WhiteCircle* CreateWhiteCircle(const eng::Vector3& position, float scale, float sustainTime);
};

#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The warning circle of a stomp, as large as the area it hits; shown for 2 s.
class StompRedCircle : public eng::Component, public IAutoRestoreChecker {
public:
    /// Seconds since set-up.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    void Init();
    void CheckRestore();

    void Update() override;
};

/// Hands out circles from "StompRedCircleObjectPool", scaled to `scale`.
class StompRedCircleFactory : public SpawnFactory<StompRedCircleFactory, StompRedCircle> {
public:
    StompRedCircle* CreateStompRedCircle(const eng::Vector3& position, float scale);
};

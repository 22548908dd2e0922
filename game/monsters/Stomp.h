#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The dust ring of a landed stomp; shown for 2 s.
class Stomp : public eng::Component, public IAutoRestoreChecker {
public:
    /// Seconds since set-up.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    /// Ready to show: plays its particles again.
    void Init();

    void Update() override;
};

/// Hands out copies from "StompObjectPool", placed at (x, 0.1, z) at 0.2 times `scale`.
class StompFactory : public SpawnFactory<StompFactory, Stomp> {
public:
    Stomp* CreateStomp(const eng::Vector3& position, float scale);
};

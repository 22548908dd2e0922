#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The flash where a monster appears; shown for 2 s.
class RefreshMonster : public eng::Component, public IAutoRestoreChecker {
public:
    /// Seconds since set-up.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    /// Ready to show: plays its particles again.
    void Init();

    void Update() override;
};

/// Hands out copies from "RefreshMonsterObjectPool", placed at (x, 0.88, z).
class RefreshMonsterFactory : public SpawnFactory<RefreshMonsterFactory, RefreshMonster> {
public:
    RefreshMonster* CreateRefreshMonster(const eng::Vector3& position);
};

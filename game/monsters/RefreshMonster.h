#pragma once
#include "engine/math/Math.h"
#include "game/monsters/TimedEffect.h"

/// The flash where a monster appears; shown for 2 s.
class RefreshMonster : public TimedEffect {
public:
    /// Ready to show: plays its particles again.
    void Init();
};

/// Hands out copies from "RefreshMonsterObjectPool", placed at (x, 0.88, z).
class RefreshMonsterFactory : public SpawnFactory<RefreshMonsterFactory, RefreshMonster> {
public:
    RefreshMonster* CreateRefreshMonster(const eng::Vector3& position);
};

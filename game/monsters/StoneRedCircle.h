#pragma once
#include "game/monsters/RedCircle.h"

/// The ground circle where a stone will land.
class StoneRedCircle : public RedCircle {};

/// Hands out circles from "StoneRedCircleObjectPool", scaled to 1.2 times `scale` (the damage area's diameter).
class StoneRedCircleFactory : public SpawnFactory<StoneRedCircleFactory, StoneRedCircle> {
public:
    StoneRedCircle* CreateStoneRedCircle(float time, const eng::Vector3& position, float scale);
};

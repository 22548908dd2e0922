#pragma once
#include "game/monsters/RedCircle.h"

/// The ground circle where a meteorite will land.
class MeteoriteRedCircle : public RedCircle {};

/// Hands out circles from "MeteoriteRedCircleObjectPool", scaled to 1.2 times `scale` (the damage area's diameter).
class MeteoriteRedCircleFactory : public SpawnFactory<MeteoriteRedCircleFactory, MeteoriteRedCircle> {
public:
    MeteoriteRedCircle* CreateMeteoriteRedCircle(float time, const eng::Vector3& position, float scale);
};

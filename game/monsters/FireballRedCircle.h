#pragma once
#include "game/monsters/RedCircle.h"

/// The ground circle where a fireball will land.
class FireballRedCircle : public RedCircle {};

/// Hands out circles from "FireballRedCircleObjectPool", scaled to 1.2 times `scale` (the damage area's diameter).
class FireballRedCircleFactory : public SpawnFactory<FireballRedCircleFactory, FireballRedCircle> {
public:
    FireballRedCircle* CreateFireballRedCircle(float time, const eng::Vector3& position, float scale);
};

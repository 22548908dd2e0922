#pragma once
#include "game/data/Define.h"
#include "game/monsters/GuidedProjectile.h"

/// The golem's thrown stone: it reports its landing as a stone volley's (208).
class Stone : public GuidedProjectile {
protected:
    int SkillType() const override { return Define::SkillType::ThrowStone; }
};

/// Hands out copies from "StoneObjectPool"; the projectile places itself.
class StoneFactory : public SpawnFactory<StoneFactory, Stone> {
public:
    Stone* CreateStone(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed, int index);
};

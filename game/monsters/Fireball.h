#pragma once
#include "game/data/Define.h"
#include "game/monsters/GuidedProjectile.h"

/// The dragon's fireball: it reports its landing as a fireball volley's (209).
class Fireball : public GuidedProjectile {
protected:
    int SkillType() const override { return Define::SkillType::ShootFireballs; }
};

/// Hands out copies from "FireballObjectPool"; the projectile places itself.
class FireballFactory : public SpawnFactory<FireballFactory, Fireball> {
public:
    Fireball* CreateFireball(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed,
                             int index);
};

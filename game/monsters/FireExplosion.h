#pragma once
#include "engine/math/Math.h"
#include "game/monsters/TimedEffect.h"

/// The burst where a fireball, stone or meteorite lands; shown for 2 s.
class FireExplosion : public TimedEffect {
public:
    /// Ready to show: the bang, and its particles again.
    void Init();
};

/// Hands out copies from "FireExplosionObjectPool", placed at (x, 0.1, z) whatever the given height.
class FireExplosionFactory : public SpawnFactory<FireExplosionFactory, FireExplosion> {
public:
    FireExplosion* CreateFireExplosion(const eng::Vector3& position);
};

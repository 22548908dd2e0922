#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The burst where a fireball, stone or meteorite lands; shown for 2 s.
class FireExplosion : public eng::Component, public IAutoRestoreChecker {
public:
    /// Seconds since set-up.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    /// Ready to show: plays its particles again.
    void Init();

    void Update() override;
};

/// Hands out copies from "FireExplosionObjectPool", placed at (x, 0.1, z) whatever the given height.
class FireExplosionFactory : public SpawnFactory<FireExplosionFactory, FireExplosion> {
public:
    FireExplosion* CreateFireExplosion(const eng::Vector3& position);
};

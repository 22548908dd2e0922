#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class ParticleSystem;
}

/// A hit's particle burst (a main system with a child "Sparks"), shown for 2 s where the hit landed.
class Bleed : public eng::Component, public IAutoRestoreChecker {
public:
    eng::Ref<eng::ParticleSystem> particleSystem;
    eng::Ref<eng::ParticleSystem> sparks;
    /// Seconds shown.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    /// Ready to show again.
    void Init();
    /// Asks the pool to take it back.
    void CheckRestore();

    void Awake() override;
    void Update() override;
};

/// Hands out hit bursts from "BleedObjectPool".
class BleedFactory : public SpawnFactory<BleedFactory, Bleed> {
public:
    /// A burst at `position`; a second one while the first still shows takes another copy.
    Bleed* CreateBleed(const eng::Vector3& position);
};

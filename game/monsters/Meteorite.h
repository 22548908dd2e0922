#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/monsters/Volley.h"
#include "game/pool/SpawnFactory.h"

/// A meteorite of a summoned volley: it falls on its point in 0.2 s, whatever the frame rate, and
/// reports its landing (MonsterSystem::OnAttackPlayer with its number, on behalf of `owner`); the
/// summoner deals the hit.
class Meteorite : public eng::Component, public IAutoRestoreChecker {
public:
    static constexpr float FallTime = 0.2f;

    /// Whose volley it is; the summoner sets it after taking the meteorite.
    VolleyTag owner;

    void Init(const eng::Vector3& startPosition, const eng::Vector3& endPosition, int index);

    void OnDisable() override;

private:
    void Land();
    eng::Vector3 endPosition{0, 0, 0};
    int index = 0;
};

/// Hands out copies from "MeteoriteObjectPool"; the meteorite places itself.
class MeteoriteFactory : public SpawnFactory<MeteoriteFactory, Meteorite> {
public:
    Meteorite* CreateMeteorite(const eng::Vector3& startPosition, const eng::Vector3& endPosition, int index);
};

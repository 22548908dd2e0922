/*
 * Drops a meteorite with a tween whose completion calls Land, which shows the explosion, reports
 * the hit and raises Restore.
 */
#include "game/monsters/Meteorite.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/battle/MonsterSystem.h"
#include "game/monsters/FireExplosion.h"

void Meteorite::Init(const eng::Vector3& start, const eng::Vector3& end, int number) {
    Restore = false;
    endPosition = end;
    index = number;
    // Cleared for reuse; the summoner tags it after CreateMeteorite returns.
    owner = {};
    transform()->SetPosition(start);
    eng::DOMove(transform(), end, FallTime).OnComplete([this] { Land(); });
}

void Meteorite::Land() {
    if (FireExplosionFactory::Instance) FireExplosionFactory::Instance->CreateFireExplosion(endPosition);
    {
        // Scoped to the report alone, so the sender is gone before Restore is raised.
        VolleySender from(owner);
        MonsterSystem::OnAttackPlayer(Define::SkillType::SummonMeteorites, index);
    }
    Restore = true;
}

// Stops a fall still under way from running on into the next use.
void Meteorite::OnDisable() { eng::DOTween::Kill(transform()); }

Meteorite* MeteoriteFactory::CreateMeteorite(const eng::Vector3& startPosition, const eng::Vector3& endPosition,
                                             int index) {
    return Spawn([&](Meteorite& m) { m.Init(startPosition, endPosition, index); });
}

#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "game/data/PlayerSystem.h"
#include "game/data/RefListQueries.h"
#include "game/heroes/BasePlayer.h"

void PlayerSystem::ClearEvents() { state_.events = PlayerSystemState::Events{}; }

namespace {
float DistanceTo(const BasePlayer* p, const eng::Vector3& position) {
    return glm::distance(p->transform()->position(), position);
}
}  // namespace

BasePlayer* PlayerSystem::GetPlayer() { return Player.get(); }

BasePlayer* PlayerSystem::GetMinRangePlayer(const eng::Vector3& position) { return NearestTo(Players, position); }

BasePlayer* PlayerSystem::GetRandomPlayer() { return RandomOf(Players); }

BasePlayer* PlayerSystem::GetWithinRangeRandomPlayer(const eng::Vector3& position, float range) {
    // The guide's battle charges the hero wherever he stands.
    if (!IsCompleteNoviceGuideStage) return Player.get();
    // counted, then walked to the drawn one: a charge picks its target without a list
    int within = 0;
    for (BasePlayer* p : Players)
        if (DistanceTo(p, position) <= range) ++within;
    if (within == 0) return nullptr;
    int pick = eng::Random::Range(0, within);
    for (BasePlayer* p : Players)
        if (DistanceTo(p, position) <= range && pick-- == 0) return p;
    return nullptr;
}

/*
 * Starts, speeds up and pays out grill batches, with all state kept in the profile and none here.
 * TryStartBatch takes the meat and stamps the start time, SpeedUp moves that stamp back,
 * RemainingSeconds works out the time left from it, and CreditBatch pays and clears the burning
 * flag so that a new batch can start.
 */
#include "game/data/Grill.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"

namespace Grill {

const GrillLevelReference* LevelRow() { return GlobalConfig::GetGrillLevelReference(PlayerSystem::GetGrillLevel()); }
const GrillStageReference* StageRow() { return GlobalConfig::GetGrillStageReference(PlayerSystem::GrillStageLevel); }

bool IsBurning() { return PlayerSystem::IsHaveBarbecue; }

long long RemainingSeconds(const eng::DateTime& now) {
    const GrillLevelReference* level = LevelRow();
    if (!IsBurning() || !level) return 0;
    const long long end = PlayerSystem::LastBarbecueTime.ToSeconds() + level->Time;
    return std::max(0LL, end - now.ToSeconds());
}

// LevelRow is tested as well because RemainingSeconds also gives 0 when the row is missing, which
// would look like a finished batch.
bool IsDone(const eng::DateTime& now) { return IsBurning() && LevelRow() && RemainingSeconds(now) <= 0; }

int BatchGold() {
    const GrillLevelReference* level = LevelRow();
    const GrillStageReference* stage = StageRow();
    if (!level || !stage) return 0;
    // A GoldMultiplier of 1.5 and a Gold of 3 make 4.5, which pays 4.
    return eng::math::RoundToInt(stage->GoldMultiplier * level->Gold);
}

int CreditBatch(bool clearSpeedUp) {
    const GrillLevelReference* level = LevelRow();
    if (!IsBurning() || !level) return 0;
    const int gold = BatchGold();  // at the level the batch burned at, before its experience counts
    PlayerSystem::SetGrillExp(PlayerSystem::GrillExp + level->Exp);
    // Clearing the flag makes a second call return 0, so one batch is not paid twice.
    PlayerSystem::SetIsHaveBarbecue(false);
    if (clearSpeedUp) PlayerSystem::SetIsSpeedUp(false);
    PlayerSystem::SetBarbecueGold(PlayerSystem::BarbecueGold + gold);
    return gold;
}

bool TryStartBatch(const eng::DateTime& now) {
    const GrillStageReference* stage = StageRow();
    if (IsBurning() || !stage || !LevelRow() || PlayerSystem::Meat < stage->Meat) return false;
    PlayerSystem::SetMeat(PlayerSystem::Meat - stage->Meat);
    PlayerSystem::SetLastBarbecueTime(now);
    PlayerSystem::SetIsHaveBarbecue(true);
    return true;
}

bool SpeedUp(const eng::DateTime& now) {
    if (PlayerSystem::IsSpeedUp || !IsBurning()) return false;
    const long long remaining = RemainingSeconds(now);
    if (remaining <= 0) return false;
    // With 100 seconds left k is 80 and 20 remain; with 1 second left 0.8 rounds to 1 and the
    // batch is done at once.
    const long long k = static_cast<long long>(eng::math::RoundHalfEven(static_cast<double>(remaining) * 0.8));
    PlayerSystem::SetLastBarbecueTime(PlayerSystem::LastBarbecueTime.AddSeconds(-k));
    PlayerSystem::SetIsSpeedUp(true);
    return true;
}

}  // namespace Grill

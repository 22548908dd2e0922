#pragma once
#include "engine/util/Clock.h"

struct GrillLevelReference;
struct GrillStageReference;

/// The grill's bookkeeping, one rule for the lobby (which keeps the grill going in the background)
/// and the barbecue screen. A batch burns exactly while the profile's IsHaveBarbecue is set, and
/// only a burning batch is ever credited: a level-up that lengthens the batch time, or a speed-up
/// reward arriving after the batch ended, can never pay for a batch that did not burn.
///
///   if (Grill::IsDone(now)) { Grill::CreditBatch(); PlayerSystem::SetDailyMission(3); }
///   if (!Grill::IsBurning()) Grill::TryStartBatch(now);
namespace Grill {

/// The level row of the profile's grill experience and the row of its grill stage (either may be
/// missing with broken tables; every function below then treats the grill as unable to burn).
const GrillLevelReference* LevelRow();
const GrillStageReference* StageRow();

/// A batch is burning (it was started and has not been credited yet).
bool IsBurning();
/// Seconds the burning batch has left at `now` (its start plus the level's time, minus now);
/// 0 when nothing burns; never negative.
long long RemainingSeconds(const eng::DateTime& now);
/// A batch burns and its time has run out at `now`.
bool IsDone(const eng::DateTime& now);
/// Gold one batch pays at the current level and stage: GoldMultiplier x Gold, halves to even.
int BatchGold();

/// Credits the burning batch: grill experience and BarbecueGold rise (saved), IsHaveBarbecue
/// clears; IsSpeedUp clears too when `clearSpeedUp`. Returns the gold added, 0 (and changes
/// nothing) when no batch burns.
int CreditBatch(bool clearSpeedUp = true);
/// Starts the next batch at `now` when the meat covers the stage's cost: the meat is taken,
/// LastBarbecueTime = now and IsHaveBarbecue set (saved). False, and nothing changes, when a
/// batch already burns or the meat does not suffice.
bool TryStartBatch(const eng::DateTime& now);
/// Takes 80 % of the burning batch's remaining time off (rounded, halves to even) by moving its
/// start back, and sets IsSpeedUp (saved). False, and nothing changes, when no batch burns, its
/// time is up, or it was already sped up.
bool SpeedUp(const eng::DateTime& now);

}  // namespace Grill

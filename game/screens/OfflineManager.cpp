/*
 * Offers gold for time spent away. The pause and quit callbacks stamp the current time; Start
 * compares that stamp with now, turns the minutes into paid periods and opens the panel when
 * something was earned.
 */
#include "game/screens/OfflineManager.h"

#include <algorithm>
#include <climits>

#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/OfflinePanel.h"
#include "game/ui/UIManager.h"

namespace {
constexpr int kPeriodMinutes = 5;
constexpr int kMaxPeriods = 10;
}  // namespace

int OfflineManager::MinutesAway(const eng::DateTime& since, const eng::DateTime& now) {
    const double minutes = static_cast<double>(now.ToSeconds() - since.ToSeconds()) / 60.0;
    // Clamped while still a double, since casting a value outside int's range is undefined; halves
    // round to even, so 4.5 minutes become 4.
    return static_cast<int>(std::clamp(eng::math::RoundHalfEven(minutes), static_cast<double>(INT_MIN / 2),
                                       static_cast<double>(INT_MAX / 2)));
}

int OfflineManager::OfflineGold(int minutes, int offlinePerPeriod) {
    if (minutes < kPeriodMinutes || offlinePerPeriod <= 0) return 0;
    // 12 minutes pay 2 periods; 54 already pay 10, so the cap from 55 on follows without a jump.
    const int periods = minutes < 55 ? minutes / kPeriodMinutes : kMaxPeriods;
    return periods * offlinePerPeriod;
}

int OfflineManager::EarnedNow() {
    const LevelReference* level = GlobalConfig::GetLevelReference(PlayerSystem::OfflineLevel);
    if (!level) return 0;
    return OfflineGold(MinutesAway(PlayerSystem::ApplicationQuitTime, eng::Clock::Now()), level->Offline);
}

void OfflineManager::Start() {
    if (!PlayerSystem::IsCompleteNoviceGuideStage || !PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon ||
        !PlayerSystem::IsCompleteNoviceGuideChangeWeapon || isExecuteOfflineManager)
        return;
    // Set before the amount is known, so a zero result uses up the check too; an unfinished guide
    // leaves it for a later Start.
    isExecuteOfflineManager = true;
    if (EarnedNow() > 0) UIManager::ShowPanel<OfflinePanel>();
}

void OfflineManager::OnApplicationPause(bool) { PlayerSystem::SetApplicationQuitTime(eng::Clock::Now()); }

void OfflineManager::OnApplicationQuit() { PlayerSystem::SetApplicationQuitTime(eng::Clock::Now()); }

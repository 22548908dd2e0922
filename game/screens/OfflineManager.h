#pragma once
#include "engine/core/Singleton.h"
#include "engine/util/Clock.h"

/// Remembers when the game was left (every pause, resume and quit store the time) and, on the
/// first lobby of a run, offers the gold earned meanwhile (OfflinePanel). Made by the lobby's
/// first lay-out and kept for the whole run.
class OfflineManager : public eng::PersistentSingleton<OfflineManager> {
public:
    static constexpr const char* SingletonName = "OfflineManager";

    /// The offer has been considered in this run.
    bool isExecuteOfflineManager = false;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Whole minutes from `since` to `now`, halves to even; negative when the clock went back.
    static int MinutesAway(const eng::DateTime& since, const eng::DateTime& now);
    /// What `minutes` away pay at `offlinePerPeriod` gold per five minutes: at most ten periods
    /// (more than 50 minutes pay as 50), nothing for less than five minutes or a clock set back.
    static int OfflineGold(int minutes, int offlinePerPeriod);
    /// What the profile has earned away since its saved quit time, at its Offline level.
    static int EarnedNow();
};

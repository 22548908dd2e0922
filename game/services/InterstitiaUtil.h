#pragma once
#include "engine/util/Clock.h"

/// The interstitial pacing clock: an interstitial may show from stage 4 on, once 60 seconds have
/// passed since the last advert (the clock restarts at start-up and after every closed advert).
class InterstitiaUtil {
public:
    static eng::DateTime BeginTime;
    static eng::DateTime EndTime;
    static constexpr int AD_INTERVAL = 60;
    static constexpr int AD_STAGE = 3;

    /// Restarts the clock now.
    static void InterBegin();
    /// True when at least AD_INTERVAL seconds have passed since BeginTime.
    static bool IsTimeOut();
    /// True from stage AD_STAGE + 1 on, once the clock has run out.
    static bool InterstitiaCanShow();
    static void Reset();
};

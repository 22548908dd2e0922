/*
 * Keeps one shared start time for adverts and answers from it, together with the player's stage,
 * whether an interstitial may show now.
 */
#include "game/services/InterstitiaUtil.h"

#include "engine/core/Statics.h"
#include "engine/util/Log.h"
#include "game/data/PlayerSystem.h"

eng::DateTime InterstitiaUtil::BeginTime;
eng::DateTime InterstitiaUtil::EndTime;

void InterstitiaUtil::InterBegin() {
    BeginTime = eng::Clock::Now();
    BB_LOG_INFO("nubrix upload 开始计时/重置计时-------{}", BeginTime.ToString());
}

bool InterstitiaUtil::IsTimeOut() {
    EndTime = eng::Clock::Now();
    double seconds = static_cast<double>(EndTime.ToSeconds() - BeginTime.ToSeconds());
    BB_LOG_INFO("nubrix upload AD_INTERVAL: {} nubrix upload  BeginTime -----{}------EndTime{}----------间隔秒数-----{}",
                AD_INTERVAL, BeginTime.ToString(), EndTime.ToString(), seconds);
    return seconds >= AD_INTERVAL;
}

bool InterstitiaUtil::InterstitiaCanShow() {
    BB_LOG_INFO("nubrix upload AD_STAGE: {}", AD_STAGE);
    // The stage is tested first, so below the required stage IsTimeOut does not run and EndTime
    // keeps its old value.
    return AD_STAGE < PlayerSystem::Stage && IsTimeOut();
}

void InterstitiaUtil::Reset() { BeginTime = EndTime = eng::DateTime{}; }

namespace {
// Registers Reset during static initialisation, so no other code has to call this to hook it up.
const bool registered = eng::Statics::AddReset(&InterstitiaUtil::Reset);
}  // namespace

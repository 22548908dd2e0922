/*
 * Forwards design events to the analytics log and vibration requests to the current vibrator
 * backend. The vibration calls differ in which switches they obey: the timed one obeys none, the
 * plain one the profile's, and VibrateOnce both the profile's and this object's own.
 */
#include "game/services/SDKManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Vibrator.h"
#include "engine/util/Log.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAnalyticsManager.h"

void SDKManager::SetAnalytics(const std::string& text) { NubrixAnalyticsManager::Instance()->LogDesignEvent(text, 1.0); }

void SDKManager::Vibrate(int milliseconds) { eng::Vibrator::Current().Vibrate(milliseconds); }

void SDKManager::Vibrate() {
    if (PlayerSystem::IsVibrate) eng::Vibrator::Current().Vibrate();
}

void SDKManager::VibrateOnce(int milliseconds) {
    if (!PlayerSystem::IsVibrate || !vibrateAvailable()) return;
    // The timed overload has no check of its own, so the test above is what keeps it quiet when
    // vibration is off. Zero or a negative length picks the default pulse.
    if (milliseconds > 0) Vibrate(milliseconds);
    else Vibrate();
}

void SDKManager::SetVibrateAvailable(bool value) {
    isOpenVibrate = value;
    BB_LOG_INFO("VibrateSystem State: {}", value ? "True" : "False");
}

bool SDKManager::HasVibrator() {
    if (eng::Vibrator::Current().HasVibrator()) return true;
    BB_LOG_WARN("VibrateSystem: Can't fint Vibrator on this platform.");
    return false;
}

#include "game/services/SDKManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Vibrator.h"
#include "engine/util/Log.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAnalyticsManager.h"

SDKManager* SDKManager::Instance = nullptr;

SDKManager* SDKManager::GetInstance() {
    if (!Instance) {
        eng::GameObject* go = eng::GameObject::Create("SDKManager");
        go->AddComponent<SDKManager>();
        eng::DontDestroyOnLoad(go);
    }
    return Instance;
}

void SDKManager::Awake() { Instance = this; }

void SDKManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SDKManager::SetAnalytics(const std::string& text) { NubrixAnalyticsManager::Instance()->LogDesignEvent(text, 1.0); }

void SDKManager::Vibrate(int milliseconds) { eng::Vibrator::Current().Vibrate(milliseconds); }

void SDKManager::Vibrate() {
    if (PlayerSystem::IsVibrate) eng::Vibrator::Current().Vibrate();
}

void SDKManager::VibrateOnce(int milliseconds) {
    if (!PlayerSystem::IsVibrate || !vibrateAvailable()) return;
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

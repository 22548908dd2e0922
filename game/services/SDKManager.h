#pragma once
#include <string>

#include "engine/core/Singleton.h"

/// Design analytics and the vibrator. A persistent singleton: created on first use and kept
/// across scene loads. The vibrator is the backend's (a gamepad's rumble in the window), or none.
class SDKManager : public eng::PersistentSingleton<SDKManager> {
public:
    /// A design event of this name with the value 1.0.
    void SetAnalytics(const std::string& text);

    /// Vibrates for that long, whatever the profile says.
    void Vibrate(int milliseconds);
    /// The device's own short vibration, when the profile's vibration is on.
    void Vibrate();
    /// Vibrates when the profile's vibration is on and vibration is available: `milliseconds` when
    /// positive, else the short default.
    void VibrateOnce(int milliseconds);

    bool vibrateAvailable() const { return isOpenVibrate; }
    void SetVibrateAvailable(bool value);
    /// Whether the platform has a vibrator; warns when not.
    bool HasVibrator();

    bool isOpenVibrate = true;
};

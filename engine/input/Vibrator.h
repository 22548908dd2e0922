#pragma once
#include <vector>

namespace eng {

/// The device's vibrator (a phone's motor, a gamepad's rumble). The backend installs one;
/// until then a silent one stands in that has no motor but remembers what was asked of it.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    /// Whether there is anything to vibrate right now.
    virtual bool HasVibrator() const = 0;
    /// Vibrates for `milliseconds` (nothing for zero or less).
    virtual void Vibrate(int milliseconds) = 0;
    /// The device's own short vibration.
    virtual void Vibrate() { Vibrate(kDefaultMilliseconds); }

    static constexpr int kDefaultMilliseconds = 250;

    /// The installed vibrator, or the silent one.
    static Vibrator& Current();
    /// Installs a backend's vibrator (not owned; null goes back to the silent one).
    static void Install(Vibrator* vibrator);
};

/// No motor: HasVibrator is false, and every request is kept so tests can read them.
class SilentVibrator : public Vibrator {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(int milliseconds) override { requests_.push_back(milliseconds); }
    /// Milliseconds of each request in order (the default vibration as kDefaultMilliseconds).
    const std::vector<int>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }
    static SilentVibrator& Instance();

private:
    std::vector<int> requests_;
};

}  // namespace eng

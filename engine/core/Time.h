#pragma once
#include <cstdint>

namespace eng {

/// Frame time. Scaled values follow timeScale; inside a physics step deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled seconds since the runtime started (at the start of this frame).
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    /// Longest frame the simulation accepts; longer real frames are cut to it.
    static constexpr float maximumDeltaTime = 0.3333333f;
};

}  // namespace eng

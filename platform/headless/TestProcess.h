#pragma once
#include <string>

#include "engine/util/Clock.h"
#include "platform/headless/HeadlessPlatform.h"

namespace eng {

/// A clean "process" for tests and the simulator: a fresh runtime and static state (every reset
/// of eng::Statics runs when it starts and when it ends), a temporary data directory with its own
/// store, a seeded generator, a fake clock set to a fixed local time, English locale.
/// Frames are stepped with a fixed frame time.
class TestProcess {
public:
    struct Options {
        uint32_t seed = 1;
        DateTime now{2026, 6, 15, 12, 0, 0};
        float frameTime = 1.0f / 60.0f;
        std::string language = "en_US";
        bool keepDataDir = false;
        /// Keep the save, log and settings in this folder instead of a fresh temporary one (a
        /// process started again over the same save). A folder given here is never removed.
        std::string dataDir;
    };
    TestProcess();
    explicit TestProcess(const Options& options);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    void StepFrames(int frames);
    /// Steps whole frames until at least `seconds` of frame time passed.
    void StepSeconds(float seconds);
    const std::string& DataDir() const { return dataDir_; }
    HeadlessPlatform& Platform() { return platform_; }

private:
    Options opt_;
    std::string dataDir_;
    HeadlessPlatform platform_;
};

}  // namespace eng

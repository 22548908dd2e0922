#pragma once
#include "engine/core/Platform.h"
#include "platform/headless/InputScript.h"

namespace eng {

/// No window, no sound: a fixed frame time (1/60 s by default) and never a sleep.
/// Scripted input goes straight into the engine's input state before each frame.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}
    bool Headless() const override { return true; }
    bool BeginFrame(float& dt) override {
        dt = frameTime_;
        script_.Play();
        return !quit_;
    }
    void EndFrame() override {}
    void RequestQuit() { quit_ = true; }
    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float t) { frameTime_ = t; }
    /// Input played into the engine at the start of each frame.
    InputScript& Script() { return script_; }

private:
    float frameTime_;
    bool quit_ = false;
    InputScript script_;
};

}  // namespace eng

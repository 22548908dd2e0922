#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "platform/headless/TestProcess.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPlatform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BB_LSAN_OFF() __lsan_disable()
#define BB_LSAN_ON() __lsan_enable()
#else
#define BB_LSAN_OFF() ((void)0)
#define BB_LSAN_ON() ((void)0)
#endif

namespace bbtest {

/// Leak tracking off while it lives (SDL video and GL; see LeakChecks.cpp).
struct LsanPause {
    LsanPause() { BB_LSAN_OFF(); }
    ~LsanPause() { BB_LSAN_ON(); }
    LsanPause(const LsanPause&) = delete;
    LsanPause& operator=(const LsanPause&) = delete;
};

/// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

/// A fresh engine process with a real (hidden) window and GL context: the X display when there is
/// one, else SDL's offscreen driver (EGL without a display), so the renderer is tested everywhere
/// Mesa is. Tests skip, saying why, where neither gives a context.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        BB_LSAN_OFF();  // see LeakChecks.cpp
        lsanOff_ = true;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            offscreen_ = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "offscreen");
        eng::SdlConfig cfg;
        cfg.width = width;
        cfg.height = height;
        cfg.hidden = true;
        cfg.fixedFrameTime = 1.0f / 60.0f;
        cfg.targetFps = 0;
        cfg.vsync = false;
        cfg.audio = false;
        auto fonts = std::make_unique<eng::FontLibrary>();
        std::string ferr;
        fontsOk = fonts->Init("", ferr);
        std::string err;
        platform = eng::SdlPlatform::Create(cfg, std::move(fonts), err);
        if (!platform) GTEST_SKIP() << "no GL context here: " << err;
    }
    void TearDown() override {
        eng::Runtime::Shutdown();
        platform.reset();
        if (lsanOff_) BB_LSAN_ON();
        lsanOff_ = false;
    }
    /// Runs `n` frames through the platform: events, the engine's frame, drawing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            float dt = 0;
            ASSERT_TRUE(platform->BeginFrame(dt));
            eng::Runtime::Get().Frame(dt);
            platform->EndFrame();
        }
    }
    /// The pixel at (x, y) from the bottom-left of the last frame drawn.
    struct Px {
        int r, g, b, a;
    };
    Px Pixel(int x, int y) {
        size_t i = (static_cast<size_t>(y) * platform->drawableWidth() + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    /// Runs one more frame and keeps its picture (read before it is presented).
    void Draw() {
        float dt = 0;
        ASSERT_TRUE(platform->BeginFrame(dt));
        eng::Runtime::Get().Frame(dt);
        platform->renderer().RenderFrame(platform->drawableWidth(), platform->drawableHeight());
        pixels_ = platform->renderer().ReadPixels(platform->drawableWidth(), platform->drawableHeight());
    }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    int width = 160, height = 240;
    eng::TestProcess proc;
    std::unique_ptr<ScopedEnv> offscreen_;
    std::unique_ptr<eng::SdlPlatform> platform;
    bool fontsOk = false;

private:
    std::vector<uint8_t> pixels_;
    bool lsanOff_ = false;
};

}  // namespace bbtest

/*
 * Runs the SDL platform as a whole: how it fails to start, how it turns window events into pause
 * and focus calls, and how it ends, times frames and saves screenshots. The start tests call
 * Create directly and read the reason from an enum and a message. The others use the window
 * fixture: they push events onto SDL's own queue, run a frame so the platform picks them up, then
 * look at the result.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Vibrator.h"
#include "platform/sdl/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/platform/sdl/WindowFixture.h"

#include "tests/platform/sdl/PngRead.h"

namespace {

using bbtest::ScopedEnv;
using bbtest::WindowTest;

TEST(SdlPlatformStart, WithoutADisplayItSaysSo) {
    // All three matter: either display variable, or a driver named in the third, could give SDL
    // another way to start.
    ScopedEnv d("DISPLAY", nullptr), w("WAYLAND_DISPLAY", nullptr), v("SDL_VIDEODRIVER", nullptr);
    std::string err;
    eng::SdlStartError why = eng::SdlStartError::None;
    auto p = eng::SdlPlatform::Create(eng::SdlConfig{}, nullptr, err, &why);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(why, eng::SdlStartError::NoDisplay);
    EXPECT_EQ(err.rfind("no display:", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
}

// To fail at the context, the start must first get past video and window. Without a display the
// offscreen driver is chosen for that, and a machine that still stops earlier is skipped.
TEST(SdlPlatformStart, AContextTheMachineCannotGiveIsOneClearError) {
    bbtest::LsanPause lsan;
    // Held by pointer because the override is conditional but must last until Create has run.
    std::unique_ptr<ScopedEnv> off;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) off = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "offscreen");
    eng::SdlConfig cfg;
    cfg.hidden = true;
    cfg.audio = false;
    // There is no OpenGL 9.9, so no driver can grant this context.
    cfg.glMajor = 9;
    cfg.glMinor = 9;
    std::string err;
    eng::SdlStartError why = eng::SdlStartError::None;
    auto p = eng::SdlPlatform::Create(cfg, nullptr, err, &why);
    if (why == eng::SdlStartError::NoVideo || why == eng::SdlStartError::NoWindow) GTEST_SKIP() << err;
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(why, eng::SdlStartError::NoGlContext);
    EXPECT_NE(err.find("cannot create an OpenGL 9.9 core context"), std::string::npos) << err;
}

// Keeps each call in order, so a test can see repeated or missing calls and not just the final
// state.
class PauseRecorder : public eng::Component {
public:
    std::vector<bool> pauses, focus;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

class SdlPlatformTest : public WindowTest {
protected:
    // Puts a window event on the queue, addressed to this window by its id; it has no effect until
    // the next frame reads the queue.
    void Push(Uint8 windowEvent) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = platform->windowId();
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlPlatformTest, TheScreenIsTheDrawable) {
    EXPECT_EQ(eng::Screen::width(), platform->drawableWidth());
    EXPECT_EQ(eng::Screen::height(), platform->drawableHeight());
    // On a high-DPI screen the drawable has more pixels than the window has units, so this is at
    // least, not equal.
    EXPECT_GE(platform->drawableWidth(), width);
    EXPECT_FALSE(platform->glVersion().empty());
}

TEST_F(SdlPlatformTest, FocusLossAndMinimisingPauseLikeAPhone) {
    auto* rec = eng::GameObject::Create("Rec")->AddComponent<PauseRecorder>();
    Frames(1);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_TRUE(platform->paused());
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_FALSE(platform->paused());
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(rec->focus, (std::vector<bool>{false, true}));
    // minimised the frame pump waits for the window; a restore brings it back
    Push(SDL_WINDOWEVENT_MINIMIZED);
    // Must be queued before the frame runs: with only the minimise in the queue, the pump would go
    // on waiting and the test would hang.
    Push(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlPlatformTest, AQuitEventEndsTheLoop) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    float dt = 0;
    EXPECT_FALSE(platform->BeginFrame(dt));
    // No second quit is pushed, so the loop meets a platform that has already been told to end.
    EXPECT_EQ(eng::RunMainLoop(*platform, 5), 0);
}

TEST_F(SdlPlatformTest, FramesReportTheFixedTime) {
    float dt = 0;
    ASSERT_TRUE(platform->BeginFrame(dt));
    EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    platform->EndFrame();
}

// Camera rects count y from the bottom, so the one starting at 0 is the lower half, yet it must
// end up in the last rows of the file.
TEST_F(SdlPlatformTest, ScreenshotsAreTheDrawnPictureTopRowFirst) {
    // two cameras: red on the bottom half, green on the top
    auto cam = [](eng::Rect r, eng::Color c) {
        auto* cam = eng::GameObject::Create("Cam")->AddComponent<eng::Camera>();
        cam->clearFlags = eng::CameraClearFlags::SolidColor;
        cam->backgroundColor = c;
        cam->rect = r;
    };
    cam({0, 0, 1, 0.5f}, {1, 0, 0, 1});
    cam({0, 0.5f, 1, 0.5f}, {0, 1, 0, 1});
    std::string path = proc.DataDir() + "/shot.png";
    // Asking only notes the path; the picture is taken during the next frame, so the result is
    // read after Frames.
    platform->RequestScreenshot(path);
    Frames(1);
    ASSERT_TRUE(platform->lastScreenshotOk()) << platform->lastScreenshotError();
    int w = 0, h = 0;
    std::vector<unsigned char> px = bbtest::ReadPng(path, w, h);
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(w, platform->drawableWidth());
    EXPECT_EQ(h, platform->drawableHeight());
    // Index 1 is the green byte of the top left pixel; below, (h - 1) * w * 3 is the red byte of
    // the first pixel in the bottom row.
    EXPECT_EQ(px[1], 255);                       // top row green
    EXPECT_EQ(px[(h - 1) * w * 3 + 0], 255);     // bottom row red

    // A failure after a success, so the earlier good result must be replaced and the message must
    // name the path.
    platform->RequestScreenshot("/nonexistent-folder/shot.png");
    Frames(1);
    EXPECT_FALSE(platform->lastScreenshotOk());
    EXPECT_NE(platform->lastScreenshotError().find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(SdlPlatformTest, F12PutsAScreenshotInTheDataFolder) {
    namespace fs = std::filesystem;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.windowID = platform->windowId();
    e.key.keysym.sym = SDLK_F12;
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&e);
    Frames(1);
    int shots = 0;
    for (const auto& f : fs::directory_iterator(proc.DataDir()))
        if (f.path().filename().string().rfind("screenshot-", 0) == 0) ++shots;
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::KeyCode::F12));  // the platform's own key, not the game's
}

TEST_F(SdlPlatformTest, TheVibratorIsTheGamepadsWhileTheWindowLives) {
    // The cast gives the address of the Vibrator part of the input, the one Current() returns.
    EXPECT_EQ(&eng::Vibrator::Current(), static_cast<eng::Vibrator*>(&platform->input()));
    // Destroys the platform early; the fixture's pointer is null from here on.
    platform.reset();
    EXPECT_EQ(&eng::Vibrator::Current(), &eng::SilentVibrator::Instance());
}

}  // namespace

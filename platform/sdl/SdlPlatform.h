#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "platform/sdl/GlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class FontLibrary;
class SdlAudioDevice;
class SdlInput;

/// How the window starts.
struct SdlConfig {
    std::string title = "Bowblade";
    int width = 540;   // window size in screen points; portrait like a phone
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // tests: a window nobody sees
    /// > 0: every frame reports this frame time (screenshots and benchmarks repeat exactly).
    float fixedFrameTime = 0;
    /// Frames per second to hold to when vsync does not (0: as fast as it goes).
    int targetFps = 60;
    bool vsync = true;
    bool audio = true;
    /// Open the mixer on a thread, so the first frame does not wait for the sound drivers.
    bool audioInBackground = true;
    /// The OpenGL core version asked for (tests ask for an impossible one).
    int glMajor = 3, glMinor = 3;
    /// Where F12 puts its screenshots.
    std::string screenshotDir;
};

/// Why the window could not start.
enum class SdlStartError { None, NoDisplay, NoVideo, NoWindow, NoGlContext, NoRenderer };

/// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, the frame pump
/// (events into the engine's input, pause on minimise and focus loss, F11 fullscreen,
/// F12 screenshot), the renderer, the SDL_mixer audio device and FreeType text.
class SdlPlatform final : public Platform {
public:
    /// Null with `error` (one line) and `why` when no window can be had. `fonts` may have no faces
    /// (text is then not drawn); the platform keeps it.
    static std::unique_ptr<SdlPlatform> Create(const SdlConfig& config, std::unique_ptr<FontLibrary> fonts,
                                               std::string& error, SdlStartError* why = nullptr);
    /// The same, running `meanwhile` on a thread of its own while SDL starts and the window and
    /// its GL context open (the GL driver loads its shader compiler then): the first scene is
    /// built there. It may use the engine, which sees the configured screen size and an audio
    /// device that keeps its voices until the mixer opens; it must not call SDL. Create returns
    /// once it is done (when there is no display at all it is not run).
    static std::unique_ptr<SdlPlatform> Create(const SdlConfig& config, std::unique_ptr<FontLibrary> fonts,
                                               std::string& error, SdlStartError* why,
                                               const std::function<void()>& meanwhile);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Headless() const override { return false; }
    bool BeginFrame(float& dt) override;
    void EndFrame() override;

    /// Writes the next drawn frame (before it is shown) to `path`.
    void RequestScreenshot(std::string path);
    /// The result of the last screenshot: true when written; `error` says why not.
    bool lastScreenshotOk() const { return shotOk_; }
    const std::string& lastScreenshotError() const { return shotError_; }
    /// Takes the picture of the frame just drawn now (call between draw and present).
    bool WriteScreenshot(const std::string& path, std::string& error);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Minimised or without focus: the application is told it is paused.
    bool paused() const { return paused_; }
    /// SDL's id of the window (events carry it).
    uint32_t windowId() const;
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }

    GlRenderer& renderer() { return *renderer_; }
    FontLibrary& fonts() { return *fonts_; }
    /// Milliseconds from the program's start to the first frame on screen (-1 before it).
    double firstFrameMs() const { return firstFrameMs_; }
    /// Null without audio; a device whose mixer could not open (no sound card) plays nothing.
    SdlAudioDevice* audio() { return audioOpen_ ? audio_.get() : nullptr; }
    SdlInput& input() { return *input_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRendererName_; }

    /// Frame time of the previous frames (seconds), averaged over the last second.
    float averageFrameTime() const { return avgFrame_; }

private:
    SdlPlatform() = default;
    void HandleWindowEvent(const SDL_Event& e);
    void UpdateDrawableSize();
    void SetPausedState(bool focused, bool minimised);

    SdlConfig config_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;  // SDL_GLContext
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlRenderer> renderer_;
    double firstFrameMs_ = -1;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlInput> input_;
    bool audioOpen_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    bool quit_ = false;
    int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
    bool vsyncOn_ = false;
    float avgFrame_ = 1.0f / 60.0f;
    std::string pendingShot_;
    bool shotOk_ = false;
    std::string shotError_;
    std::string glVersion_, glRendererName_;
    bool glErrorLogged_ = false;
};

}  // namespace eng

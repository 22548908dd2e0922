/*
 * Opens the SDL window with its OpenGL context, runs the frame loop's two halves and takes
 * everything down again. Create builds the parts in order of need, optionally with a side thread
 * working on the engine until the renderer is up, and returns null with a reason when a step
 * fails. After that the caller alternates BeginFrame, which pumps events and measures time, and
 * EndFrame, which draws, takes a requested screenshot, presents and paces, until BeginFrame
 * returns false. Window events pass through SetPausedState or UpdateDrawableSize, which keep the
 * engine, the input and the drawable size in step.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"

namespace eng {

namespace {

// taken while the program's statics are set up, just before main: start-up is measured from here
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

// A variable that is set but empty counts as not set, so DISPLAY="" is treated as no display.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

/// SDL falls back to an invisible "offscreen" or "dummy" driver when there is no display; a
/// window nobody can see is no window, unless someone asked for that driver by name.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlConfig& config, std::unique_ptr<FontLibrary> fonts,
                                                 std::string& error, SdlStartError* why) {
    // An empty function converts to false, so no side thread is started.
    return Create(config, std::move(fonts), error, why, {});
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlConfig& config, std::unique_ptr<FontLibrary> fonts,
                                                 std::string& error, SdlStartError* why,
                                                 const std::function<void()>& meanwhile) {
    // the side thread is waited for on every way out, before anything here touches the engine
    std::thread side;
    // May run several times: after the first join the thread is no longer joinable and the call
    // does nothing.
    auto join = [&] {
        if (side.joinable()) side.join();
    };
    // Covers the ways out that pass neither fail nor the join further down, such as an exception.
    // It is declared after side and so destroyed before it; a std::thread destroyed while still
    // joinable ends the program.
    struct Joined {
        std::function<void()> join;
        ~Joined() { join(); }
    } joined{join};
    // Waits first, so the half-built platform, which the caller's return destroys, goes only after
    // the side thread has stopped using the engine and its audio device.
    auto fail = [&](SdlStartError w, std::string msg) -> std::unique_ptr<SdlPlatform> {
        join();
        error = std::move(msg);
        if (why) *why = w;
        return nullptr;
    };
    // Naming a driver turns off both display checks, this one and the one after SDL_Init, so tests
    // can run on an invisible driver. This first check comes before the side thread starts, so
    // meanwhile has not run when it fails.
    const bool driverAsked = EnvSet("SDL_VIDEODRIVER");
    if (!driverAsked && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return fail(SdlStartError::NoDisplay, "no display: DISPLAY and WAYLAND_DISPLAY are not set (start it from a desktop, or under xvfb-run)");

    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->config_ = config;
    // All of this must be in place before the thread starts, since the scene may read the size or
    // start sounds at once. The size is the configured one for now; UpdateDrawableSize puts in the
    // real drawable size after the join.
    if (meanwhile) {
        // what the scene built meanwhile may ask for: the screen, and voices kept for the mixer
        Screen::SetSize(std::max(config.width, 1), std::max(config.height, 1));
        if (config.audio && config.audioInBackground) {
            p->audio_ = std::make_unique<SdlAudioDevice>();
            p->audio_->ExpectOpen();
            // Set already here so that the destructor also uninstalls and closes the device if a
            // later step of the start fails.
            p->audioOpen_ = true;
            AudioSystem::SetDevice(p->audio_.get());
        }
        side = std::thread(meanwhile);
    }
    // The window is a phone screen: a screensaver should not blank it during a long battle.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is already our first finger
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a touch must not come twice
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(SdlStartError::NoVideo, std::string("no display: SDL cannot start its video (") + SDL_GetError() + ")");
    // By now meanwhile may be running; fail still waits for it before returning null.
    if (!driverAsked && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return fail(SdlStartError::NoDisplay, "no display: SDL found only its invisible video driver (start it from a desktop, or under xvfb-run)");
    }
    // Not fatal: without controllers the game still has mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0)
        BB_LOG_INFO("gamepads: not available ({})", SDL_GetError());

    // SDL uses these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, config.glMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.glMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Allowing high DPI is what lets the drawable have more pixels than the window has points,
    // hence the two sizes kept throughout.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    p->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(config.width, 1), std::max(config.height, 1), flags);
    if (!p->window_) {
        std::string e = SDL_GetError();
        return fail(SdlStartError::NoWindow, "cannot open a window (" + e + ")");
    }
    p->fullscreen_ = config.fullscreen;
    SDL_SetWindowMinimumSize(p->window_, 64, 64);
    p->gl_ = SDL_GL_CreateContext(p->window_);
    if (!p->gl_) {
        std::string e = SDL_GetError();
        return fail(SdlStartError::NoGlContext, "cannot create an OpenGL " + std::to_string(config.glMajor) + "." +
                                                    std::to_string(config.glMinor) + " core context (" + e +
                                                    "); the game needs OpenGL 3.3 (Mesa's llvmpipe will do)");
    }
    SDL_GL_MakeCurrent(p->window_, static_cast<SDL_GLContext>(p->gl_));
    // Epoxy gives ten times the major version plus the minor, so 33 means 3.3 and 21 is reported
    // as 2.1. It asks the current context, so this must follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        int v = epoxy_gl_version();
        return fail(SdlStartError::NoGlContext, "the OpenGL context is version " + std::to_string(v / 10) + "." +
                                                    std::to_string(v % 10) + ", the game needs 3.3");
    }
    const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    p->glVersion_ = ver ? ver : "";
    p->glRendererName_ = ren ? ren : "";
    // True only when vsync was asked for and the driver accepted it. When it was not asked for,
    // the interval is set to 0 outright, as the driver's default may be to wait.
    p->vsyncOn_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);

    p->fonts_ = fonts ? std::move(fonts) : std::make_unique<FontLibrary>();
    // The renderer gets a plain pointer to the fonts, so fonts_ has to outlive it.
    p->renderer_ = std::make_unique<GlRenderer>(p->fonts_.get());
    std::string rerr;
    if (!p->renderer_->Init(rerr)) return fail(SdlStartError::NoRenderer, "the renderer cannot start: " + rerr);
    // The wait comes this late so that the renderer's start overlaps with the scene being built.
    // It cannot come later: the lines below change the vibrator, screen and audio settings that
    // the thread may be using.
    join();  // from here on the engine is ours again

    // Created after the controller subsystem, which its constructor scans, and before
    // UpdateDrawableSize, which hands it the sizes.
    p->input_ = std::make_unique<SdlInput>();
    Vibrator::Install(p->input_.get());
    p->UpdateDrawableSize();
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(p->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi);

    if (config.audio) {
        // The device may exist already, made before the side thread and holding voices from the
        // scene; replacing it would lose them.
        if (!p->audio_) p->audio_ = std::make_unique<SdlAudioDevice>();
        if (config.audioInBackground) {
            // the device takes voices at once and plays them when the mixer is open
            p->audio_->OpenInBackground();
            p->audioOpen_ = true;
            AudioSystem::SetDevice(p->audio_.get());
        } else if (std::string aerr; p->audio_->Open(aerr)) {
            p->audioOpen_ = true;
            AudioSystem::SetDevice(p->audio_.get());
        } else {
            // audioOpen_ stays false, so audio() returns null although the device object exists.
            BB_LOG_WARN("{}; the game runs silent", aerr);
        }
    }
    BB_LOG_INFO("window {}x{} (drawable {}x{}), {} on {}, vsync {}", p->winW_, p->winH_, p->drawW_, p->drawH_,
                p->glVersion_, p->glRendererName_, p->vsyncOn_ ? "on" : "off");
    // The clock starts after all the loading, so the first frame's time does not include it.
    p->lastCounter_ = SDL_GetPerformanceCounter();
    p->frameStart_ = p->lastCounter_;
    if (why) *why = SdlStartError::None;
    return p;
}

// Order matters: the audio device is uninstalled before it is closed and freed, input closes its
// controller while SDL still runs, and the window goes after its context. A start that failed half
// way also ends here, hence the null checks.
SdlPlatform::~SdlPlatform() {
    if (audioOpen_) {
        // A device that someone else installed since is left in place.
        if (&AudioSystem::Device() == audio_.get()) AudioSystem::SetDevice(nullptr);
        audio_->Close();
    }
    audio_.reset();
    input_.reset();
    if (gl_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_));
        renderer_.reset();  // GL objects go while their context lives
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
    }
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Reads both sizes afresh and passes them on. On a screen with scale 2, a 540x960 window has a
// 1080x1920 drawable; the engine's screen gets the latter, input gets both.
void SdlPlatform::UpdateDrawableSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    Screen::SetSize(drawW_, drawH_);
    if (input_) input_->SetWindow(winW_, winH_, drawW_, drawH_);
}

// Paused means unfocused or minimised, and the engine is told only when that sum changes. Losing
// focus pauses; minimising after that changes nothing but the sound; restoring gives the sound
// back yet stays paused until focus returns.
void SdlPlatform::SetPausedState(bool focused, bool minimised) {
    bool wasFocused = focused_;
    focused_ = focused;
    minimised_ = minimised;
    if (focused != wasFocused && Runtime::Exists()) Runtime::Get().SetApplicationFocus(focused);
    // a minimised window neither runs nor sounds, as a phone app in the background
    if (audioOpen_) audio_->SetSystemHold(minimised);
    bool paused = !focused || minimised;
    if (paused == paused_) return;
    paused_ = paused;
    BB_LOG_INFO("application {}", paused ? "paused" : "resumed");
    if (Runtime::Exists()) Runtime::Get().SetApplicationPaused(paused);
    if (input_ && paused) input_->ReleaseAll();  // a finger held when the window went away is lifted
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& e) {
    // Each event tells about one of the two conditions, so the other is passed on as it stands.
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPausedState(true, minimised_); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPausedState(false, minimised_); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetPausedState(focused_, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPausedState(focused_, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateDrawableSize(); break;
        default: break;
    }
}

void SdlPlatform::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        BB_LOG_WARN("fullscreen: {}", SDL_GetError());
        return;
    }
    // Recorded only after SDL agreed, so a failed switch leaves the flag true to the window. The
    // sizes are read at once instead of waiting for a resize event.
    fullscreen_ = on;
    UpdateDrawableSize();
}

// Blocks for as long as the window is minimised. Returns false once quit was asked for, and on
// every later call; dt is then not written.
bool SdlPlatform::BeginFrame(float& dt) {
    if (quit_) return false;
    Runtime::Get().System<InputSystem>();  // it applies what is fed here at the start of the frame
    // the screen is ours: whatever reset it in between (a runtime restart), it is the drawable
    Screen::SetSize(drawW_, drawH_);
    input_->BeginFrame();
    SDL_Event e;
    for (;;) {
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(e);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
                        SetFullscreen(!fullscreen_);
                        // This leaves the switch and not the loop: the key press is used up here
                        // and input_ does not see it.
                        break;
                    }
                    if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_F12) {
                        std::string dir = config_.screenshotDir.empty() ? Paths::DataDir() : config_.screenshotDir;
                        Paths::EnsureDir(dir);
                        // Only notes the path; the picture is taken in EndFrame, once this frame
                        // is drawn.
                        RequestScreenshot(NextScreenshotPath(dir));
                        break;
                    }
                    input_->Handle(e);
                    break;
                default: input_->Handle(e); break;
            }
        }
        // SDL_QUIT only sets the flag, so it is tested after the queue is drained, and before the
        // minimised wait, which would otherwise keep a closed program alive.
        if (quit_) return false;
        // Minimised there is nothing to draw and a phone app would not run: wait for the window.
        if (!minimised_) break;
        // With a null event SDL leaves what arrived in the queue, so the poll loop above still
        // gets it.
        SDL_WaitEventTimeout(nullptr, 100);
    }

    uint64_t now = SDL_GetPerformanceCounter();
    double real = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    frameStart_ = now;
    // A running average in which each new frame weighs 5%: from 0.016 s, one frame of 0.116 s
    // moves it to 0.021 s. It uses the real time even when a fixed one is reported.
    avgFrame_ = avgFrame_ * 0.95f + static_cast<float>(real) * 0.05f;
    // A fixed frame time wins. Otherwise a long gap is cut to a quarter second, so 30 seconds
    // minimised reach the game as 0.25.
    dt = config_.fixedFrameTime > 0 ? config_.fixedFrameTime : static_cast<float>(std::min(real, 0.25));
    // Two equal counter readings would give 0, so the game gets a sixtieth of a second instead.
    if (dt <= 0) dt = 1.0f / 60.0f;
    return true;
}

void SdlPlatform::EndFrame() {
    renderer_->RenderFrame(drawW_, drawH_);
    if (!glErrorLogged_) {
        if (std::string e = GlErrors(); !e.empty()) {
            BB_LOG_ERROR("OpenGL reported {} while drawing a frame", e);
            glErrorLogged_ = true;  // once: a broken state repeats every frame
        }
    }
    if (!pendingShot_.empty()) {
        std::string path = std::move(pendingShot_);
        // A moved-from string has no promised content, so it is cleared to make sure the same shot
        // is not taken again next frame.
        pendingShot_.clear();
        // Has to happen before the swap, after which the back buffer's content is undefined.
        shotOk_ = WriteScreenshot(path, shotError_);
        if (shotOk_) BB_LOG_INFO("screenshot {}", path);
        else BB_LOG_ERROR("screenshot: {}", shotError_);
    }
    SDL_GL_SwapWindow(window_);
    // The initial -1 marks that nothing was shown yet, so this runs once.
    if (firstFrameMs_ < 0) {
        firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_programStart).count();
        BB_LOG_INFO("first frame on screen {:.0f} ms after start", firstFrameMs_);
    }

    // Without a working vsync, hold the frame rate to the target by sleeping out the rest of the frame.
    if (config_.targetFps > 0) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = 1.0 / config_.targetFps;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
        // SDL_Delay may oversleep, so it stops short and the loop below spins out the rest. At 60
        // fps the budget is 16.67 ms; after 10 ms of work it sleeps 5 ms and spins about 1.67. The
        // 2 ms margin also keeps the value positive for the unsigned cast.
        if (spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0 - 1.0));
        while (static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq < budget) {
        }
    }
}

uint32_t SdlPlatform::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

// One request is held at a time: a second one before the next EndFrame replaces the first, and an
// empty path asks for nothing.
void SdlPlatform::RequestScreenshot(std::string path) { pendingShot_ = std::move(path); }

bool SdlPlatform::WriteScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> px = renderer_->ReadPixels(drawW_, drawH_);
    return WritePng(path, drawW_, drawH_, px, &error);
}

}  // namespace eng

// bowblade: the game in a desktop window.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/common/AppMain.h"
#include "app/common/Options.h"
#include "app/common/StagePlay.h"
#include "app/common/Wiring.h"
#include "app/window/Bench.h"
#include "app/window/TestScene.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "platform/sdl/Fonts.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

int Fail(int code, const std::string& message) {
    std::cerr << "bowblade: " << message << "\n";
    return code;
}

/// The screenshot's folder must exist before frames are spent on it.
std::string CheckScreenshotPath(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p(path);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return "--screenshot " + path + " is a folder; give a file name ending in .png";
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "--screenshot " + path + ": folder " + dir.string() + " does not exist";
    return {};
}

/// `--stage N`: the battle in the window, played by the player (or the bot), perhaps recorded;
/// its summary line goes to stdout as the simulator prints it. Closing the window plays the rest
/// out unseen, untouched.
int PlayStage(app::Options opt, std::unique_ptr<eng::FontLibrary> fonts) {
    // the seed goes into the replay, so it is drawn here when none was given
    if (!opt.seed) opt.seed = std::random_device{}();
    if (std::string e = app::StartProcess(opt); !e.empty()) return Fail(app::kExitFailure, e);
    eng::Application::SetHeadless(false);
    app::RegisterAll();
    eng::SdlConfig cfg;
    cfg.width = opt.width;
    cfg.height = opt.height;
    cfg.fullscreen = opt.fullscreen;
    std::string error;
    std::unique_ptr<eng::SdlPlatform> platform = eng::SdlPlatform::Create(cfg, std::move(fonts), error);
    if (!platform) {
        app::EndProcess();
        return Fail(app::kExitFailure, error);
    }
    eng::InputScript bot;  // the bot's fingers go through the same feed as the player's
    bool open = true;
    app::StagePlay how;
    how.beginFrame = [&] {
        bot.Play();
        float dt = 1.0f / 60.0f;
        if (open && !platform->BeginFrame(dt)) {
            open = false;
            dt = 1.0f / 60.0f;
        }
        return dt;
    };
    how.endFrame = [&] {
        if (open) platform->EndFrame();
    };
    how.script = &bot;
    const app::StagePlayResult r = app::PlayStageRun(opt, how);
    eng::Runtime::Shutdown();
    platform.reset();
    app::EndProcess();
    if (!r.error.empty()) return Fail(r.errorCode, r.error);
    if (r.run.result == "error") return Fail(app::kExitFailure, r.run.error);
    std::printf("%s\n", r.run.Json().c_str());
    return app::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv, app::kOptWindow);
    if (!parsed.ok()) {
        std::cerr << "bowblade: " << parsed.error << "\n" << app::Usage("bowblade", app::kOptWindow);
        return app::kExitUsage;
    }
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << "bowblade: the game in a window. Keys: WASD or arrows move, Space skill, Escape back,\n"
                     "F11 fullscreen, F12 screenshot into the data folder.\n"
                  << app::Usage("bowblade", app::kOptWindow);
        return app::kExitOk;
    }
    if (!opt.screenshot.empty())
        if (std::string e = CheckScreenshotPath(opt.screenshot); !e.empty()) return Fail(app::kExitUsage, e);

    auto fonts = std::make_unique<eng::FontLibrary>();
    std::string fontError;
    if (!fonts->Init(opt.font, fontError)) {
        // a font the player named must be there; without system fonts the game still runs, without text
        if (!opt.font.empty()) return Fail(app::kExitUsage, fontError);
        BB_LOG_ERROR("{}", fontError);
    }
    if (opt.stage > 0) return PlayStage(opt, std::move(fonts));

    if (std::string e = app::StartProcess(opt); !e.empty()) return Fail(app::kExitFailure, e);
    eng::Application::SetHeadless(false);
    app::RegisterAll();
    testscene::Register();
    std::string sceneError;
    // the lobby ("Main") unless a scene is named
    std::string first = app::FirstScene(opt, {"Gallery", "FrameworkDemo", "Test"}, sceneError);
    if (first.empty()) {
        app::EndProcess();
        return Fail(app::kExitUsage, sceneError);
    }

    eng::SdlConfig cfg;
    cfg.width = opt.width;
    cfg.height = opt.height;
    cfg.fullscreen = opt.fullscreen;
    const bool shooting = !opt.screenshot.empty();
    if (shooting || opt.benchSeconds > 0) {
        // the same picture every run, as fast as the machine goes
        cfg.fixedFrameTime = 1.0f / 60.0f;
        cfg.targetFps = 0;
        cfg.vsync = false;
    }
    std::string error;
    // the first scene is built while the window and its GL driver start
    std::unique_ptr<eng::SdlPlatform> platform = eng::SdlPlatform::Create(cfg, std::move(fonts), error, nullptr, [&] { app::OpenFirstScene(first); });
    if (!platform) {
        app::EndProcess();
        return Fail(app::kExitFailure, error);
    }
    BB_LOG_INFO("scene {}", first);

    int code = app::kExitOk;
    if (opt.benchSeconds > 0) {
        BenchReport r = RunBench(*platform, opt.benchSeconds);
        std::printf("%s\n", r.Line(first, platform->drawableWidth(), platform->drawableHeight(), platform->glRenderer()).c_str());
    } else if (shooting) {
        long before = opt.frames - 1;
        long ran = before > 0 ? eng::RunMainLoop(*platform, before) : 0;
        platform->RequestScreenshot(opt.screenshot);
        if (ran == before) ran += eng::RunMainLoop(*platform, 1);
        if (!platform->lastScreenshotOk())
            code = Fail(app::kExitFailure, platform->lastScreenshotError().empty() ? "the window closed before the screenshot"
                                                                                   : platform->lastScreenshotError());
        else
            std::cout << "bowblade: wrote " << opt.screenshot << " after " << ran << " frames\n";
    } else {
        eng::RunMainLoop(*platform, opt.frames);
    }
    // the runtime goes first: quit hooks may still save, play or draw nothing
    eng::Runtime::Shutdown();
    platform.reset();
    app::EndProcess();
    return code;
}

// bowblade-sim: runs the game headless, as fast as the machine goes (no window, no sound).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "app/common/AppMain.h"
#include "app/common/Options.h"
#include "app/common/Replay.h"
#include "app/common/StagePlay.h"
#include "app/common/StageRun.h"
#include "app/common/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
constexpr uint32_t kSimOptions = app::kOptScene | app::kOptFrames | app::kOptDataDir | app::kOptLang | app::kOptSeed |
                                 app::kOptDev | app::kOptStageRun | app::kOptRecord | app::kOptReplay | app::kOptEvents;

size_t CountTree(const eng::Transform* t) {
    size_t n = 1;
    for (const eng::Transform* c : t->children()) n += CountTree(c);
    return n;
}
size_t CountObjects() {
    size_t n = 0;
    for (eng::GameObject* r : eng::GameObject::Roots()) n += CountTree(r->transform());
    return n;
}

int Usage(const std::string& error) {
    std::cerr << "bowblade-sim: " << error << "\n" << app::Usage("bowblade-sim", kSimOptions);
    return app::kExitUsage;
}

/// `--stage N` (one battle on the profile) or `--replay FILE` (the battle a replay holds),
/// reported as one JSON line on stdout.
int RunStage(app::Options opt) {
    app::Replay replay;
    if (!opt.replay.empty()) {
        std::string error;
        if (!app::ReadReplay(opt.replay, replay, error)) {
            std::cerr << "bowblade-sim: " << error << "\n";
            return app::kExitUsage;
        }
        // the replay's profile goes into a store of its own, never over a real one
        opt.dataDir.clear();
        opt.lang = replay.header.lang;
    }
    // without a data folder the run plays a new profile in a folder of its own, removed afterwards
    std::string scratch;
    if (opt.dataDir.empty()) {
        char tmpl[] = "/tmp/bowblade-sim-XXXXXX";
        if (const char* d = mkdtemp(tmpl)) scratch = opt.dataDir = d;
    }
    if (!opt.seed) opt.seed = opt.replay.empty() ? std::random_device{}() : replay.header.seed;
    auto cleanUp = [&] {
        app::EndProcess();
        if (!scratch.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        }
    };
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        cleanUp();
        return app::kExitFailure;
    }
    app::RegisterAll();

    eng::HeadlessPlatform platform;
    app::StagePlay how;
    how.beginFrame = [&platform] {
        float dt = 0;
        platform.BeginFrame(dt);
        return dt;
    };
    how.endFrame = [&platform] { platform.EndFrame(); };
    how.script = &platform.Script();
    const app::StagePlayResult r = app::PlayStageRun(opt, how, opt.replay.empty() ? nullptr : &replay);
    cleanUp();
    if (!r.error.empty() && r.errorCode == app::kExitUsage) return Usage(r.error);
    if (!r.error.empty()) {
        std::cerr << "bowblade-sim: " << r.error << "\n";
        return r.errorCode;
    }
    if (r.run.result == "error") {
        std::cerr << "bowblade-sim: " << r.run.error << "\n";
        return app::kExitFailure;
    }
    std::printf("%s\n", r.run.Json().c_str());
    if (!r.mismatch.empty()) {
        std::cerr << "bowblade-sim: the replay went another way than its recording: " << r.mismatch << "\n";
        return app::kExitFailure;
    }
    if (!opt.replay.empty()) std::cerr << "bowblade-sim: the replay came to the recorded summary and events\n";
    return app::kExitOk;
}
}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv, kSimOptions);
    if (!parsed.ok()) return Usage(parsed.error);
    app::Options opt = parsed.options;
    if (opt.help) {
        std::cout << "bowblade-sim: runs a scene headless for --frames N frames of 1/60 s (default 600),\n"
                     "or with --stage N plays that stage's battle to its end and prints one JSON line.\n"
                  << app::Usage("bowblade-sim", kSimOptions);
        return app::kExitOk;
    }
    if (opt.stage > 0 || !opt.replay.empty()) return RunStage(opt);
    if (opt.frames < 0) opt.frames = 600;
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        return app::kExitFailure;
    }
    app::RegisterAll();
    std::string error;
    // the lobby ("Main") unless a scene is named
    std::string first = app::FirstScene(opt, {"Gallery", "FrameworkDemo"}, error);
    if (first.empty()) {
        std::cerr << "bowblade-sim: " << error << "\n";
        app::EndProcess();
        return app::kExitUsage;
    }
    app::OpenFirstScene(first);

    eng::HeadlessPlatform platform;
    auto t0 = std::chrono::steady_clock::now();
    long ran = eng::RunMainLoop(platform, opt.frames);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("bowblade-sim: scene %s (now %s), %ld frames = %.2f s of game time in %.3f s, %zu objects\n",
                first.c_str(), eng::SceneManager::ActiveSceneName().c_str(), ran, eng::Time::time(), secs, CountObjects());
    eng::Runtime::Shutdown();
    app::EndProcess();
    return app::kExitOk;
}

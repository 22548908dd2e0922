// bowblade-sim: runs the game headless, as fast as the machine goes (no window, no sound).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/common/AppMain.h"
#include "app/common/Options.h"
#include "app/common/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
constexpr uint32_t kSimOptions = app::kOptScene | app::kOptFrames | app::kOptDataDir | app::kOptLang | app::kOptSeed;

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
}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv, kSimOptions);
    if (!parsed.ok()) {
        std::cerr << "bowblade-sim: " << parsed.error << "\n" << app::Usage("bowblade-sim", kSimOptions);
        return app::kExitUsage;
    }
    app::Options opt = parsed.options;
    if (opt.help) {
        std::cout << "bowblade-sim: runs a scene headless for --frames N frames of 1/60 s (default 600).\n"
                  << app::Usage("bowblade-sim", kSimOptions);
        return app::kExitOk;
    }
    if (opt.frames < 0) opt.frames = 600;
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        return app::kExitFailure;
    }
    app::RegisterAll();
    std::string error;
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

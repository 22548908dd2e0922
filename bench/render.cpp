// The window backend drawing a battle's load: 100 lit objects, 200 particles and a 60-element HUD
// at 540 x 960 ("Bench"), and the smoke test's scene ("Test"). Runs under xvfb-run, or without any
// display through SDL's offscreen driver (EGL); both draw with Mesa's llvmpipe on a machine like ours.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/window/TestScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/TestProcess.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void DrawScene(benchmark::State& state, const char* scene) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::TestProcess proc;
    eng::SdlConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    cfg.hidden = true;
    cfg.fixedFrameTime = 1.0f / 60.0f;
    cfg.targetFps = 0;
    cfg.vsync = false;
    cfg.audio = false;
    auto fonts = std::make_unique<eng::FontLibrary>();
    std::string err;
    fonts->Init("", err);
    auto platform = eng::SdlPlatform::Create(cfg, std::move(fonts), err);
    if (!platform) {
        state.SkipWithError(("no GL context: " + err).c_str());
        return;
    }
    testscene::Register();
    eng::SceneManager::LoadScene(scene);
    eng::SceneManager::ProcessPendingLoad();
    auto frame = [&] {
        float dt = 0;
        platform->BeginFrame(dt);
        eng::Runtime::Get().Frame(dt);
        platform->EndFrame();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: uploads, glyphs, pools
    for (auto _ : state) frame();
    const eng::RenderStats& s = platform->renderer().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["canvases"] = s.canvases;
    state.SetLabel(platform->glRenderer());
    eng::Runtime::Shutdown();
    platform.reset();
}

void BM_BattleLoad(benchmark::State& state) { DrawScene(state, "Bench"); }
void BM_SmokeScene(benchmark::State& state) { DrawScene(state, "Test"); }

BENCHMARK(BM_BattleLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_SmokeScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// The buff screen: the heap allocations and the time of a frame while its reels spin, on a screen
// opened again after its first opening (which loads the layout and draws the buff pictures), and
// what an opening itself costs (the draw of twelve cards, their pictures and names, the sound). The
// screen's own frames allocate nothing; what the count does see is outside it: the reels' sound
// ending mid-spin (its voice object is destroyed) and the headless vibrator's log of requests.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/RegisterGame.h"
#include "game/data/PlayerSystem.h"
#include "game/ui/UIManager.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {

/// Frames of one spin counted: the reels stop 2.8 s (168 frames) after the screen opens.
constexpr int kSpinFrames = 160;

/// The stage-1 battle with the developer's buff screen, which opens before wave 1 and holds the
/// wave clock (so the field stays empty and only the screen moves); its first spin runs out.
void EnterBattleWithBuffScreen(eng::TestProcess& proc) {
    content::RegisterContent();
    game::RegisterGame();
    PlayerSystem::InitGameData();
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsBuffPanelConfig(true);
    PlayerSystem::IsBackToMainScene = true;
    eng::SceneManager::LoadScene("1");
    proc.StepFrames(240);
}

void BM_BuffReelSpinFrame(benchmark::State& state) {
    eng::TestProcess proc;
    EnterBattleWithBuffScreen(proc);
    long allocs = 0, frames = 0;
    double firstOpeningMicros = -1, openingMicros = 0;
    long openings = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(UIManager::ShowPanel("BuffPanel"));
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        if (firstOpeningMicros < 0) firstOpeningMicros = us;
        openingMicros += us;
        ++openings;
        state.ResumeTiming();
        const long before = g_allocs.load();
        for (int f = 0; f < kSpinFrames; ++f) eng::Runtime::Get().Frame(1.0f / 60.0f);
        allocs += g_allocs.load() - before;
        frames += kSpinFrames;
        state.PauseTiming();
        proc.StepFrames(20);  // the reels stop
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["seconds_per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
    state.counters["opening_us"] = openings ? openingMicros / static_cast<double>(openings) : 0.0;
    state.counters["second_opening_us"] = firstOpeningMicros;
}
BENCHMARK(BM_BuffReelSpinFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();

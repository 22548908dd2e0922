// The lobby: how long a start takes to its first laid-out lobby frame (headless: registration,
// the profile, the tables, the scene and the frame that lays it out; the window adds its own
// start-up and logs "first frame on screen"), and the heap allocations of an idle lobby frame
// (the start label and red points pulsing, the grill burning, the hero figure idling), which
// should be none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "game/RegisterGame.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {

/// A fresh process up to the lobby's first frame.
void StartToLobby() {
    content::RegisterContent();
    game::RegisterGame();
    PlayerSystem::InitGameData();
    eng::SceneManager::LoadScene("Main");
    eng::SceneManager::ProcessPendingLoad();
    eng::Runtime::Get().Frame(1.0f / 60.0f);  // the lobby lays itself out on its first frame
}

void BM_StartToFirstLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto proc = std::make_unique<eng::TestProcess>();
        state.ResumeTiming();
        StartToLobby();
        state.PauseTiming();
        proc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleLobbyFrame(benchmark::State& state) {
    eng::TestProcess proc;
    StartToLobby();
    // a batch on the grill, as most lobbies have
    eng::Prefs::SetInt("Meat", 50);
    PlayerSystem::Meat = 50;
    PlayerSystem::OnRefreshMainPanel();
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The battle's screens: heap allocations of a battle frame while the HUD is busy (the hero healing
// and charging every frame, the flame running, a boss bar moving, name plates following a moving
// fighter), and what it costs to open the settlement (the roll, the tiles, the profile's writes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/RegisterGame.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/UIManager.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {

// past the first wave's arrival at 4 s, so its spawn is not counted as a HUD frame
constexpr int kWarmFrames = 300;

/// A fresh game in the stage-1 battle, entered as after the lobby, its HUD up.
void EnterBattle(eng::TestProcess& proc) {
    content::RegisterContent();
    game::RegisterGame();
    PlayerSystem::InitGameData();
    PlayerSystem::IsBackToMainScene = true;
    eng::SceneManager::LoadScene("1");
    proc.StepFrames(2);
}

/// What the fight tells the HUD every frame, standing in for the hero.
struct BusyFight : eng::Component {
    eng::Ref<eng::Transform> runner;
    const MonsterReference* boss = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        PlayerSystem::OnRefreshHp(40.0f + static_cast<float>(frame % 600) * 0.1f, 100);  // healing
        PlayerSystem::OnRefreshPower(static_cast<float>(frame % 240), 100);             // charging, then full
        if (boss) MonsterSystem::OnRefreshBossHp(boss, static_cast<float>(boss->Hp - frame % boss->Hp), boss->Hp);
        if (frame % 300 == 0) PlayerSystem::OnShowWave(1 + frame / 300 % 5);
        if (eng::Transform* t = runner.get()) t->SetPosition({static_cast<float>(frame % 200) * 0.05f - 5, 0, 0});
    }
};

void BM_HudBattleFrame(benchmark::State& state) {
    eng::TestProcess proc;
    EnterBattle(proc);
    eng::GameObject* canvas = eng::GameObject::Find("NameCanvas");
    eng::GameObject* runner = eng::GameObject::Create("Runner");
    for (int i = 0; i < 3; ++i)
        if (ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Name", "Name", canvas->transform()))
            plate->Init(runner->transform(), "Hunter");
    if (ScreenMarker* m = ScreenMarker::Create("Prefabs/UI/Arrow", "Arrow", "Arrow", canvas->transform()))
        m->Init(runner->transform(), {});
    auto* fight = eng::GameObject::Create("Fight")->AddComponent<BusyFight>();
    fight->runner = runner->transform();
    fight->boss = GlobalConfig::GetMonsterReference(101);

    MeasureSteadyFrames(state, proc, kWarmFrames);
}
BENCHMARK(BM_HudBattleFrame)->Unit(benchmark::kMicrosecond);

/// Opening the settlement of a won stage-1 battle: one `ShowPanel("SettlementPanel", true)`, timed
/// alone (the previous settlement goes, and the stage and profile are set back, outside the clock).
/// The first opening, which also loads the templates, is reported on its own.
void BM_SettlementOpening(benchmark::State& state) {
    eng::TestProcess proc;
    EnterBattle(proc);
    using Clock = std::chrono::steady_clock;
    double firstMicros = -1;
    for (auto _ : state) {
        state.PauseTiming();
        if (eng::GameObject* old = eng::GameObject::Find("Canvas/SettlementPanel")) eng::DestroyImmediate(old);
        PlayerSystem::SetStage(1);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(UIManager::ShowPanel("SettlementPanel", true));
        if (firstMicros < 0) firstMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    state.counters["first_opening_us"] = firstMicros;
}
BENCHMARK(BM_SettlementOpening)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

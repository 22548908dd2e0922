// The battle loop's costs in the shipped stage 1 scene: the frame that builds the battle, the
// frame that spawns the largest wave, a steady frame with twenty monsters being hit (heap
// allocations and new scene objects per frame after warm-up), and the monster registry's target
// query and hit event at seven and fifty monsters. Figures only; nothing here fails on a number.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/common/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/Dinosaur.h"

#include "bench/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

/// Every object in the scene's hierarchies.
size_t CountTree(const eng::Transform* t) {
    size_t n = 1;
    for (const eng::Transform* c : t->children()) n += CountTree(c);
    return n;
}
size_t SceneObjects() {
    size_t n = 0;
    for (eng::GameObject* r : eng::GameObject::Roots()) n += CountTree(r->transform());
    return n;
}

/// Hits a live monster every `interval` frames through the hub, as the hero's arrows do; it
/// carries the hero's record, so every hit shows a number, a burst and the camera's jolt.
class BenchStriker : public BasePlayer {
public:
    int interval = 6;
    int damage = 1;
    int next = 0;
    void Update() override {
        if (++frames_ % interval != 0 || MonsterSystem::Monsters.Empty()) return;
        BaseMonster* m = MonsterSystem::Monsters[next++ % MonsterSystem::Monsters.Count()];
        MonsterSystem::OnAttacked(m, this, damage, m->transform()->position(), Define::BloodType::Normal);
    }

private:
    int frames_ = 0;
};

BenchStriker* Striker(int interval, int damage) {
    auto* s = eng::GameObject::Create("BenchStriker")->AddComponent<BenchStriker>();
    s->playerReference = GlobalConfig::GetPlayerReference();
    s->interval = interval;
    s->damage = damage;
    return s;
}

/// `count` small dinosaurs on the field, taken from their factory and listed as a wave's are.
void Field(int count) {
    const MonsterReference* row = GlobalConfig::GetMonsterListByWave(1).front();
    for (int i = 0; i < count; ++i) {
        Dinosaur* d = SmallDinosaurFactory::Instance->CreateSmallDinosaur(row);
        d->transform()->SetPosition({static_cast<float>(i % 10) * 1.5f - 7, 0, static_cast<float>(i / 10) * 2.0f + 4});
        MonsterSystem::Monsters.Add(d);
    }
}

void BM_SetUpFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::Scenario game;
        eng::SceneManager::LoadScene("1");
        game.Step(1);  // the scene is built at the end of this frame
        const auto t0 = Clock::now();
        game.Step(1);  // its first frame builds the battle
        state.SetIterationTime(Micros(t0, Clock::now()) / 1e6);
        benchmark::DoNotOptimize(PlayerSystem::Players.Count());
    }
}
BENCHMARK(BM_SetUpFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_LargestSpawnFrame(benchmark::State& state) {
    double worst = 0;
    int worstSize = 0;
    for (auto _ : state) {
        app::Scenario game;
        game.LoadScene("1");
        game.Step(1);
        Striker(20, 100000);
        double largest = 0;
        while (!PlayerSystem::IsGameOver) {
            const int before = MonsterSystem::Monsters.Count();
            const auto t0 = Clock::now();
            game.Step(1);
            const double us = Micros(t0, Clock::now());
            const int after = MonsterSystem::Monsters.Count();
            if (before == 0 && after > 0 && us > largest) {
                largest = us;
                worstSize = after;
            }
        }
        worst = std::max(worst, largest);
        state.SetIterationTime(largest / 1e6);
    }
    state.counters["worst_us"] = worst;
    state.counters["monsters_spawned"] = worstSize;
}
BENCHMARK(BM_LargestSpawnFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_SteadyBattleFrame(benchmark::State& state) {
    app::Scenario game;
    // the robots stay home (they would fell the field this frame is measured with) and the hunter
    // outlasts the twenty monsters biting him
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsRobotConfig(true);
    PlayerSystem::SetIsPlayerHpConfig(true);
    PlayerSystem::SetPlayerHpConfig(100000000);
    game.LoadScene("1");
    game.Step(1);
    Field(20);
    Striker(6, 0);  // ten hits a second: ten numbers and ten bursts (of nothing, so the field stays full)
    game.StepSeconds(10);  // warm: the pools have grown to what the hits need
    const size_t objects = SceneObjects();
    const long allocs = g_allocs.load();
    constexpr int kFrames = 600;
    game.Step(kFrames);
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocs.load() - allocs) / kFrames;
    state.counters["new_objects_per_frame"] =
        (static_cast<double>(SceneObjects()) - static_cast<double>(objects)) / kFrames;
    state.counters["monsters"] = MonsterSystem::Monsters.Count();
    for (auto _ : state) eng::Runtime::Get().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_SteadyBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_GetMinRangeMonster(benchmark::State& state) {
    app::Scenario game;
    game.LoadScene("1");
    game.Step(1);
    Field(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MonsterSystem::GetMinRangeMonster({x, 0, -6}));
        x = x > 5 ? -5 : x + 0.01f;
    }
    state.counters["monsters"] = MonsterSystem::Monsters.Count();
}
BENCHMARK(BM_GetMinRangeMonster)->Arg(7)->Arg(50)->Unit(benchmark::kNanosecond);

void BM_OnAttackedRaise(benchmark::State& state) {
    app::Scenario game;
    game.LoadScene("1");
    game.Step(1);
    Field(static_cast<int>(state.range(0)));
    BenchStriker* hero = Striker(1 << 30, 0);
    game.Step(60);
    int next = 0;
    for (auto _ : state) {
        // one hit a frame, as many as the pools hand out; only the raise is timed
        BaseMonster* m = MonsterSystem::Monsters[next++ % MonsterSystem::Monsters.Count()];
        const auto t0 = Clock::now();
        MonsterSystem::OnAttacked(m, hero, 0, m->transform()->position(), Define::BloodType::Normal);
        state.SetIterationTime(Micros(t0, Clock::now()) / 1e6);
        eng::Runtime::Get().Frame(1.0f / 60.0f);
    }
    state.counters["listeners"] = static_cast<double>(MonsterSystem::EventAttacked.Count());
}
BENCHMARK(BM_OnAttackedRaise)->Arg(7)->Arg(50)->UseManualTime()->Unit(benchmark::kNanosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();

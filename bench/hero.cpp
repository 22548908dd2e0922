// The hunter's battles: how fast a whole stage-1 battle plays headless with the bot at the stick
// (simulated seconds per wall second), and the heap allocations of a frame with forty of its
// arrows in flight once the scene is warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/common/Scenario.h"
#include "app/common/StageRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Player.h"
#include "game/monsters/Dinosaur.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"

#include "bench/AllocationCounter.h"

namespace {

void BotOnly(app::Scenario&) {
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsRobotConfig(true);
}

/// Stage 1 with the bow, the bot at the stick, played to its end, once per iteration.
void BM_StageOneWithTheBot(benchmark::State& state) {
    double game = 0, wall = 0;
    int victories = 0, runs = 0;
    for (auto _ : state) {
        app::Scenario::Options o;
        o.seed = static_cast<uint32_t>(1 + runs);
        app::Scenario s(o);
        if (state.range(0) == 0) BotOnly(s);
        const app::StageRunResult r =
            app::RunStage({.stage = 1, .bot = true, .seed = o.seed}, s.Process().Platform().Script(), [&s] { s.Step(1); });
        game += r.gameSeconds;
        wall += r.wallSeconds;
        victories += r.result == "victory";
        ++runs;
    }
    state.counters["game_seconds_per_battle"] = game / runs;
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? game / wall : 0;
    state.counters["victories"] = victories;
}
BENCHMARK(BM_StageOneWithTheBot)->Arg(0)->Arg(1)->ArgName("robots")->Unit(benchmark::kMillisecond)->Iterations(5);

/// Keeps `count` of the hero's aimed arrows flying at a monster too far to reach: each lives its
/// two seconds and goes back to the pool, and a fresh one takes its place.
struct ArrowStorm : eng::Component {
    int count = 40;
    eng::Ref<BaseMonster> target;
    void Update() override {
        Player* hero = Player::Instance;
        if (!hero || !target || !BowArrowFactroy::Instance) return;
        while (BowArrowFactroy::Instance->pool->ActiveCount() < count)
            BowArrowFactroy::Instance->CreateBowArrow(hero, target->transform(), hero->transform()->position() + eng::Vector3{0, 1.2f, 0},
                                                      hero->playerReference, hero->weaponReference);
    }
};

void BM_FortyArrowsInFlight(benchmark::State& state) {
    app::Scenario s;
    BotOnly(s);
    s.LoadScene("1");
    s.StepSeconds(2);  // the hero has spawned and stands
    // a raptor far up the field: the arrows home on it and never get there; while it stands the
    // wave clock waits
    static MonsterReference far = *GlobalConfig::GetMonsterReference(110);
    far.X = 0;
    far.Z = 200;
    far.Hp = 1 << 30;
    BaseMonster* m = SmallDinosaurFactory::Instance->CreateSmallDinosaur(&far);
    MonsterSystem::Monsters.Add(m);
    auto* storm = eng::GameObject::Create("ArrowStorm")->AddComponent<ArrowStorm>();
    storm->target = m;
    s.StepSeconds(6);  // the pool has grown to what forty in flight need
    const int out = BowArrowFactroy::Instance->pool->ActiveCount();
    const long before = g_allocs.load();
    constexpr int kFrames = 600;
    s.Step(kFrames);
    const double perFrame = static_cast<double>(g_allocs.load() - before) / kFrames;
    RunFramesCountingAllocations(state);
    state.counters["arrows_in_flight"] = out;
    state.counters["allocs_per_frame_counted"] = perFrame;
}
BENCHMARK(BM_FortyArrowsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

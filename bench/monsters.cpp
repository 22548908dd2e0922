// The monsters' costs: a frame's work per physics step with 7, 20 and 50 monsters of all five kinds
// fighting a stand-in hero (their skills, markers, projectiles and snowballs in play), the heap
// allocations per frame of that fight once warm, the allocations of one skill pick (and of the
// table query that returns a new list, for comparison), and how fast stage 25 plays headless with
// the bot. Figures only; nothing here fails on a number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/common/Scenario.h"
#include "app/common/StageRun.h"
#include "bench/StageSpeed.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/Resources.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/Bleed.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TurtleShellStrike.h"
#include "platform/headless/HeadlessPlatform.h"

#include "bench/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A hero that takes every blow and never falls, so the monsters keep fighting.
class StandIn : public BasePlayer {};

template <class Factory>
void Pool(const std::string& name) {
    eng::GameObject* go = eng::InstantiatePath("Prefabs/ObjectPools/" + name);
    go->SetName(name);
    go->AddComponent<Factory>();
}

/// The pools and factories of every monster object, and a stand-in hero (with a robot) in the middle.
void Arena() {
    Pool<MeteoriteRedCircleFactory>("MeteoriteRedCircleObjectPool");
    Pool<FireballRedCircleFactory>("FireballRedCircleObjectPool");
    Pool<StoneRedCircleFactory>("StoneRedCircleObjectPool");
    Pool<StompRedCircleFactory>("StompRedCircleObjectPool");
    Pool<StompFactory>("StompObjectPool");
    Pool<FireExplosionFactory>("FireExplosionObjectPool");
    Pool<RefreshMonsterFactory>("RefreshMonsterObjectPool");
    Pool<MeteoriteFactory>("MeteoriteObjectPool");
    Pool<FireballFactory>("FireballObjectPool");
    Pool<StoneFactory>("StoneObjectPool");
    Pool<SnowballFactory>("SnowballObjectPool");
    Pool<BleedFactory>("BleedObjectPool");
    Pool<StrikeFactory>("StrikeObjectPool");
    Pool<TurtleShellStrikeFactory>("TurtleShellStrikeObjectPool");
    Pool<RectangleFactory>("RectangleObjectPool");
    Pool<SmallDinosaurFactory>("SmallDinosaurObjectPool");
    Pool<SmallDragonFactory>("SmallDragonObjectPool");
    Pool<SmallGolemFactory>("SmallGolemObjectPool");
    Pool<SmallTurtleShellFactory>("SmallTurtleShellObjectPool");
    Pool<SmallSnowmanFactory>("SmallSnowmanObjectPool");
    for (bool robot : {false, true}) {
        eng::GameObject* go = eng::GameObject::Create(robot ? "Robot" : "Hero");
        go->SetLayer(robot ? Define::Layer::Robot : Define::Layer::Player);
        go->transform()->SetPosition({robot ? 2.0f : 0.0f, 0, 0});
        go->AddComponent<eng::CharacterController>();
        StandIn* f = go->AddComponent<StandIn>();
        f->playerReference = robot ? GlobalConfig::GetRobotList().front() : GlobalConfig::GetPlayerReference();
        f->currentHp = f->hp = 1000;
        PlayerSystem::Players.Add(f);
        if (!robot) PlayerSystem::Player = f;
    }
}

/// `count` small monsters of stage 25's rows, every kind, in a ring round the hero; they do not fall.
void Field(int count) {
    std::vector<const MonsterReference*> rows;
    for (const MonsterReference& r : Conf::MonsterReference)
        if (r.Stage == 25 && r.MonsterType % 2 == 1) rows.push_back(&r);
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsNormalMonsterHpConfig(true);
    PlayerSystem::SetNormalMonsterHpConfig(100000000);
    for (int i = 0; i < count; ++i) {
        const MonsterReference* row = rows[static_cast<size_t>(i) % rows.size()];
        BaseMonster* m = nullptr;
        switch (row->MonsterType) {
            case 1: m = SmallDinosaurFactory::Instance->CreateSmallDinosaur(row); break;
            case 3: m = SmallDragonFactory::Instance->CreateSmallDragon(row); break;
            case 5: m = SmallGolemFactory::Instance->CreateSmallGolem(row); break;
            case 7: m = SmallTurtleShellFactory::Instance->CreateSmallTurtleShell(row); break;
            default: m = SmallSnowmanFactory::Instance->CreateSmallSnowman(row); break;
        }
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const float r = 5.0f + static_cast<float>(i % 3) * 2;
        m->transform()->SetPosition({std::cos(a) * r, 0, std::sin(a) * r});
        MonsterSystem::Monsters.Add(m);
    }
}

/// A frame's work per physics step while `range(0)` monsters fight, after 10 s of warm-up.
void BM_FightPerFixedStep(benchmark::State& state) {
    app::Scenario game;
    Arena();
    Field(static_cast<int>(state.range(0)));
    game.Step(600);
    const float fixed = eng::Time::fixedDeltaTime();
    double seconds = 0, gameSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        eng::Runtime::Get().Frame(1.0f / 60.0f);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += 1.0 / 60.0;
    }
    state.counters["us_per_fixed_step"] = seconds * 1e6 / (gameSeconds / fixed);
    state.counters["monsters"] = static_cast<double>(MonsterSystem::Monsters.Count());
}
BENCHMARK(BM_FightPerFixedStep)->Arg(0)->Arg(7)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(1200);

/// Heap allocations per frame of a fight of 20 monsters once warm (ten seconds counted).
void BM_FightAllocationsPerFrame(benchmark::State& state) {
    app::Scenario game;
    Arena();
    Field(20);
    game.Step(900);
    const long before = g_allocs.load();
    game.Step(600);
    const double perFrame = static_cast<double>(g_allocs.load() - before) / 600.0;
    for (auto _ : state) eng::Runtime::Get().Frame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = perFrame;
}
BENCHMARK(BM_FightAllocationsPerFrame)->Iterations(60);

/// A dinosaur whose picks the benchmark makes one after another.
class PickingDinosaur : public Dinosaur {
public:
    void Pick() { PickSkill(); }
};

/// Heap allocations of one skill pick (warm: the monster's list has its room), and of the query
/// that returns a new list each call.
void BM_SkillPickAllocations(benchmark::State& state) {
    app::Scenario game;
    Arena();
    PlayerSystem::Players.Clear();  // nobody to aim at: every pick ends at once and the next can follow
    const MonsterReference* boss = nullptr;
    for (const MonsterReference& r : Conf::MonsterReference)
        // a small raptor: its skills make nothing while nobody is there, so the pick alone is
        // counted (a meteorite pick takes markers that only the frames give back to their pools)
        if (r.Stage == 25 && r.MonsterType == Define::MonsterType::SmallDinosaur) boss = &r;
    eng::GameObject* go = eng::InstantiatePath("Prefabs/Models/Dinosaur");
    PickingDinosaur* d = go->AddComponent<PickingDinosaur>();
    d->Init(boss);
    for (int i = 0; i < 100; ++i) d->Pick();
    long before = g_allocs.load();
    for (int i = 0; i < 1000; ++i) d->Pick();
    const double perPick = static_cast<double>(g_allocs.load() - before) / 1000.0;
    before = g_allocs.load();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(GlobalConfig::GetMonsterSkillListByID(boss->ID, 80.0f));
    const double perQuery = static_cast<double>(g_allocs.load() - before) / 1000.0;
    for (auto _ : state) d->Pick();
    state.counters["allocs_per_pick"] = perPick;
    state.counters["allocs_per_list_returning_query"] = perQuery;
}
BENCHMARK(BM_SkillPickAllocations);

/// Stage 25 played by the bot with the end game's levels: simulated seconds per wall second.
void BM_Stage25SimulationSpeed(benchmark::State& state) {
    bench::PlayStages(state, 25, {2u, 3u, 5u}, [] {
        PlayerSystem::SetDamageLevel(30);
        PlayerSystem::SetEnergyLevel(30);
        PlayerSystem::SetWeaponGrade(1, 4);
    });
}
BENCHMARK(BM_Stage25SimulationSpeed)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

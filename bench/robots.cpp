// The robot companions: how long stage 5 takes the bot with and without them over twenty seeded
// runs (the median clear time of the won ones), on a new profile and on one with the levels a player
// has by stage 5; and the heap allocations of a frame while both robots fight, once the battle is
// warm and each has released its skill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "app/common/Scenario.h"
#include "app/common/StageRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Robot.h"
#include "game/monsters/Dinosaur.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr int kRuns = 20;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Stage 5 with the bow and the bot, seeds 1 to 20: robots on or off (the developer override, as
/// `--no-robots` sets it), on a new profile or on one with damage and energy level 5 and the bow at
/// grade 1.
void BM_StageFiveClearTime(benchmark::State& state) {
    const bool robots = state.range(0) != 0;
    const bool levelled = state.range(1) != 0;
    std::vector<double> cleared, all;
    int victories = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            app::Scenario::Options o;
            o.seed = static_cast<uint32_t>(1 + i);
            app::Scenario s(o);
            PlayerSystem::SetIsPlayerConfig(!robots);
            PlayerSystem::SetIsRobotConfig(!robots);
            if (levelled) {
                PlayerSystem::SetDamageLevel(5);
                PlayerSystem::SetEnergyLevel(5);
                PlayerSystem::SetWeaponGrade(1, 1);
            }
            const app::StageRunResult r = app::RunStage({.stage = 5, .bot = true, .seed = o.seed},
                                                        s.Process().Platform().Script(), [&s] { s.Step(1); });
            all.push_back(r.gameSeconds);
            if (r.result == "victory") {
                ++victories;
                cleared.push_back(r.gameSeconds);
            }
        }
    }
    state.counters["runs"] = kRuns;
    state.counters["victories"] = victories;
    state.counters["median_clear_seconds"] = Median(cleared);
    state.counters["fastest_clear_seconds"] = cleared.empty() ? 0 : *std::min_element(cleared.begin(), cleared.end());
    state.counters["slowest_clear_seconds"] = cleared.empty() ? 0 : *std::max_element(cleared.begin(), cleared.end());
    state.counters["median_end_seconds"] = Median(all);
}
BENCHMARK(BM_StageFiveClearTime)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"robots", "levelled"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Both robots fight three raptors that never fall (and strike back), with the hunter standing by:
/// warmed for 70 s, so that each robot has released its skill and its pools have grown, then the
/// allocations of ten seconds of frames are counted, and frames are timed. robots:0 is the same
/// fight without them, what the hunter and the monsters cost by themselves.
void BM_TwoRobotsFighting(benchmark::State& state) {
    app::Scenario s;
    const bool robotsOn = state.range(0) != 0;
    // the developer overrides: the hunter outlasts the raptors (fallen, it would end the battle),
    // and the robots fight or not
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsPlayerHpConfig(true);
    PlayerSystem::SetPlayerHpConfig(1 << 30);
    PlayerSystem::SetIsRobotConfig(!robotsOn);
    s.LoadScene("1");
    s.StepSeconds(2);  // everyone has spawned and the battle has started
    static std::deque<MonsterReference> rows;
    rows.clear();
    const MonsterReference* raptor = GlobalConfig::GetMonsterReference(110);
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        MonsterReference& row = rows.emplace_back(*raptor);
        // the table's own ID, so its skills are found
        row.X = x;
        row.Z = 3;
        row.Hp = 1 << 30;
        MonsterSystem::Monsters.Add(SmallDinosaurFactory::Instance->CreateSmallDinosaur(&row));
    }
    int robots = 0;
    for (BasePlayer* f : PlayerSystem::Players) robots += dynamic_cast<Robot*>(f) != nullptr;
    int skills = 0;
    std::vector<eng::Ref<Robot>> watched;
    for (BasePlayer* f : PlayerSystem::Players)
        if (auto* r = dynamic_cast<Robot*>(f)) watched.emplace_back(r);
    auto skillsNow = [&] {
        int n = 0;
        for (const auto& r : watched) n += r && !r->isReleaseSkillComplete;
        return n;
    };
    // warm: seventy seconds, long enough for both robots' first skill
    for (int f = 0; f < 70 * 60; ++f) {
        s.Step(1);
        skills = std::max(skills, skillsNow());
    }
    constexpr int kFrames = 600;
    const long before = g_allocs.load();
    s.Step(kFrames);
    const double perFrame = static_cast<double>(g_allocs.load() - before) / kFrames;
    RunFramesCountingAllocations(state, "allocs_per_frame_timed");
    state.counters["robots"] = robots;
    state.counters["allocs_per_frame"] = perFrame;
}
BENCHMARK(BM_TwoRobotsFighting)->Arg(1)->Arg(0)->ArgName("robots")->Unit(benchmark::kMicrosecond);

/// What one skill release costs the heap: the skill's effect object is made for each release.
void BM_RobotSkillRelease(benchmark::State& state) {
    app::Scenario s;
    s.LoadScene("1");
    s.StepSeconds(2);
    static MonsterReference row = *GlobalConfig::GetMonsterReference(110);
    row.X = 0;
    row.Z = 2;
    row.Hp = 1 << 30;
    BaseMonster* m = SmallDinosaurFactory::Instance->CreateSmallDinosaur(&row);
    m->SetEnabled(false);  // a target that does not strike back
    MonsterSystem::Monsters.Add(m);
    std::vector<eng::Ref<Robot>> robots;
    for (BasePlayer* f : PlayerSystem::Players)
        if (auto* r = dynamic_cast<Robot*>(f)) robots.emplace_back(r);
    // a minute to warm (the first releases and whatever they bring grow their pools), then two
    // minutes counted: frames in which a robot releases its skill, and all the others
    long releaseAllocs = 0, otherAllocs = 0;
    int releases = 0, otherFrames = 0;
    std::vector<bool> was(robots.size(), false);
    for (auto _ : state) {
        for (int f = 0; f < 180 * 60; ++f) {
            const long a = g_allocs.load();
            s.Step(1);
            const long spent = g_allocs.load() - a;
            bool released = false;
            for (size_t i = 0; i < robots.size(); ++i) {
                const bool in = robots[i] && !robots[i]->isReleaseSkillComplete;
                released = released || (in && !was[i]);
                was[i] = in;
            }
            if (f < 60 * 60) continue;
            if (released) {
                ++releases;
                releaseAllocs += spent;
            } else {
                ++otherFrames;
                otherAllocs += spent;
            }
        }
    }
    state.counters["releases_counted"] = releases;
    state.counters["allocs_per_release"] = releases ? static_cast<double>(releaseAllocs) / releases : 0;
    state.counters["allocs_per_other_frame"] = otherFrames ? static_cast<double>(otherAllocs) / otherFrames : 0;
}
BENCHMARK(BM_RobotSkillRelease)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
BENCHMARK_MAIN();

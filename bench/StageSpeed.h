#pragma once
// Whole battles played by the bot in fresh scenarios, for the benchmarks that report simulated
// seconds per wall second.
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>

#include "app/common/Scenario.h"
#include "app/common/StageRun.h"

namespace bench {

/// Plays `stage` once per seed, each in a fresh scenario readied by `setUp` (the profile), and
/// adds the figures to the benchmark's counters.
inline void PlayStages(benchmark::State& state, int stage, std::initializer_list<uint32_t> seeds,
                       const std::function<void()>& setUp) {
    double game = 0, wall = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        for (uint32_t seed : seeds) {
            app::Scenario::Options o;
            o.seed = seed;
            app::Scenario scenario(o);
            setUp();
            app::StageRunOptions run;
            run.stage = stage;
            run.bot = true;
            run.seed = seed;
            const app::StageRunResult r =
                app::RunStage(run, scenario.Process().Platform().Script(), [&] { scenario.Step(1); });
            game += r.gameSeconds;
            wall += r.wallSeconds;
            won += r.result == "victory";
            ++runs;
        }
    }
    state.counters["sim_seconds_per_wall_second"] = wall > 0 ? game / wall : 0;
    state.counters["game_seconds_per_run"] = runs ? game / runs : 0;
    state.counters["won"] = won;
    state.counters["runs"] = runs;
}

}  // namespace bench

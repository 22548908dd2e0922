// Simulation speed for replays and balance runs: a full battle of stages 1, 12 and 25 played by
// the bot to its end, with and without the event log (simulated seconds per wall second, on one
// core), and the whole campaign (stages 1-25, five runs each, shopping in the lobby between
// stages) as bowblade-sim campaign plays it. Figures only; nothing here fails on a number.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "app/common/Campaign.h"
#include "app/common/Events.h"
#include "app/common/Scenario.h"
#include "game/data/PlayerSystem.h"

#include "bench/StageSpeed.h"

namespace {

/// The profile a player has when reaching the stage the campaign way (about a level a stage).
void ProfileFor(int stage) {
    const int level = std::min(30, std::max(1, stage + 5 * (stage / 12)));
    PlayerSystem::SetDamageLevel(level);
    PlayerSystem::SetEnergyLevel(level);
    PlayerSystem::SetWeaponGrade(1, std::min(4, stage / 6));
}

void BM_FullBattle(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool logged = state.range(1) != 0;
    std::optional<app::EventLog> log;
    bench::PlayStages(state, stage, {2u, 3u, 5u}, [&] {
        ProfileFor(stage);
        log.reset();
        if (logged) log.emplace();
    });
}
BENCHMARK(BM_FullBattle)
    ->ArgNames({"stage", "events"})
    ->ArgsProduct({{1, 12, 25}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_Campaign(benchmark::State& state) {
    double game = 0;
    int won = 0, rows = 0, bought = 0;
    for (auto _ : state) {
        app::Scenario scenario;
        app::CampaignOptions o;
        o.firstStage = 1;
        o.lastStage = 25;
        o.runs = 5;
        o.seed = 1;
        const app::CampaignResult r =
            app::RunCampaign(o, scenario.Process().Platform().Script(), [&] { scenario.Step(1); });
        if (!r.error.empty()) state.SkipWithError(r.error.c_str());
        for (const app::CampaignRow& row : r.rows) {
            game += row.gameSeconds;
            won += row.result == "victory";
        }
        rows += static_cast<int>(r.rows.size());
        bought += static_cast<int>(r.purchases.size());
    }
    state.counters["battle_seconds"] = game;
    state.counters["runs"] = rows;
    state.counters["won"] = won;
    state.counters["purchases"] = bought;
}
BENCHMARK(BM_Campaign)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

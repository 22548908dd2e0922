// Start-up cost of the game data: reading the twenty tables, and the first InitGameData of a
// new player (tables + first-start values + daily draw) on a fresh store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/data/Conf.h"
#include "engine/core/Statics.h"
#include "game/data/PlayerSystem.h"

namespace fs = std::filesystem;

namespace {

/// The game's own tables when they are there, else the small test tables.
std::string AssetDir() {
    // The folder comes from a macro fixed at build time, so the program finds its tables whatever
    // directory it is started in.
    const std::string real = BOWBLADE_ASSET_DIR;
    // One table stands for the whole set: if PlayerReference.json exists the folder is taken as it
    // is, and the other tables are not looked for here.
    if (fs::exists(real + "/Json/PlayerReference.json")) return real;
    return real + "/../tests/game/data/fixtures";
}

size_t TotalRows() {
    return Conf::BuffReference.Count() + Conf::DailyMissionReference.Count() + Conf::DialReference.Count() +
           Conf::GlobalReference.Count() + Conf::GrillLevelReference.Count() + Conf::GrillStageReference.Count() +
           Conf::ItemReference.Count() + Conf::LanguageReference.Count() + Conf::LevelReference.Count() +
           Conf::MonsterReference.Count() + Conf::NickNameReference.Count() + Conf::PlayerReference.Count() +
           Conf::RewardReference.Count() + Conf::SignReference.Count() + Conf::SkillReference.Count() +
           Conf::SkinPriceReference.Count() + Conf::StageReference.Count() + Conf::WeaponGradeReference.Count() +
           Conf::WeaponLevelReference.Count() + Conf::WeaponReference.Count();
}

void BM_LoadTwentyTables(benchmark::State& state) {
    eng::Paths::SetAssetDir(AssetDir());
    for (auto _ : state) {
        // Reset sits inside the timed loop, so its cost is part of each load's figure.
        Conf::Reset();
        if (!Conf::InitConfSettings()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("a table cannot be loaded");
            break;
        }
        benchmark::DoNotOptimize(Conf::MonsterReference.Count());
    }
    // Counted once after the loop, so it describes the last load and adds nothing to the time.
    state.counters["rows"] = static_cast<double>(TotalRows());
}
BENCHMARK(BM_LoadTwentyTables)->Unit(benchmark::kMillisecond);

/// range(0): 1 = the SQLite store on disk (as the game runs), 0 = the in-memory store.
void BM_InitGameDataFreshStore(benchmark::State& state) {
    eng::Paths::SetAssetDir(AssetDir());
    // A fixed date keeps the daily draw from depending on the day the benchmark runs; ClearFake
    // below gives the real clock back.
    eng::Clock::SetFake({2024, 5, 1, 12, 0, 0});
    std::string tmpl = (fs::temp_directory_path() / "bowblade-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on tmpl holds the real folder name.
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    if (state.range(0)) eng::Prefs::Open(tmpl + "/profile.db");
    for (auto _ : state) {
        // Each pass must begin as a new player, and the clearing that brings this about is kept
        // out of the time.
        state.PauseTiming();
        eng::Statics::ResetAll();
        eng::Prefs::DeleteAll();
        state.ResumeTiming();
        PlayerSystem::InitGameData();
        benchmark::DoNotOptimize(PlayerSystem::Stage);
    }
    if (!PlayerSystem::IsInitGameData || PlayerSystem::Stage != 1) state.SkipWithError("the profile did not start");
    // Close the store before its folder is removed, so that no database file is still open then.
    eng::Prefs::Close();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    eng::Clock::ClearFake();
}
BENCHMARK(BM_InitGameDataFreshStore)->Arg(1)->Arg(0)->ArgName("sqlite")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before any benchmark runs, so that messages below warning level are neither written nor
    // timed.
    eng::Log::Get()->set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

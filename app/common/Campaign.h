#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class InputScript;
}

namespace app {

/// A campaign: a new profile plays each stage `runs` times with the bot, and between stages spends
/// what it won in the lobby the way a simple player does (the cheapest upgrade first, the forge
/// whenever it can pay), tapping the lobby's own buttons.
struct CampaignOptions {
    int firstStage = 1;
    int lastStage = 25;
    int runs = 5;
    uint32_t seed = 1;
    /// Game seconds after which a run stops undecided.
    double maxSeconds = 600;
    /// Called after each run with the runs done and the runs in all.
    std::function<void(int done, int total)> progress;
};

/// One run of one stage, as campaign.csv lists it.
struct CampaignRow {
    int stage = 0;
    int run = 0;  // 1..runs
    std::string result;
    double gameSeconds = 0;
    float heroHp = 0;
    int deaths = 0;
    /// The profile's gold after the run (before the lobby spends it).
    int gold = 0;
    /// Upgrades, weapon levels and forges bought so far, before this run.
    int levelsBought = 0;
    uint32_t seed = 0;
};

/// What the lobby bought after one stage.
struct CampaignPurchase {
    int afterStage = 0;
    std::string what;  // "energy", "damage", "offline", "weapon", "forge"
    int level = 0;     // the level (or grade) it reached
    int gold = 0;      // what it cost in gold
};

struct CampaignResult {
    std::vector<CampaignRow> rows;
    std::vector<CampaignPurchase> purchases;
    std::string error;  // a stage that could not be played
};

/// Plays the campaign in a process StartProcess set up (RegisterAll done). `script` is the input
/// the bot and the shopper's fingers go through; `stepFrame` runs one 1/60 s frame.
CampaignResult RunCampaign(const CampaignOptions& options, eng::InputScript& script, const std::function<void()>& stepFrame);

/// campaign.csv: a header line, then one line per row.
std::string CampaignCsv(const std::vector<CampaignRow>& rows);
/// stages.csv, what the charts draw: stage, runs, wins, win rate, mean clear seconds (of the wins;
/// empty without one), levels bought before the stage's first run.
std::string CampaignStagesCsv(const std::vector<CampaignRow>& rows);

}  // namespace app

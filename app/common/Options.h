#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// Which options a program understands; the window knows them all, the simulator a subset.
enum OptionKind : uint32_t {
    kOptSize = 1u << 0,
    kOptFullscreen = 1u << 1,
    kOptScene = 1u << 2,
    kOptScreenshot = 1u << 3,  // --screenshot PATH
    kOptFrames = 1u << 4,      // --frames N
    kOptDataDir = 1u << 5,
    kOptLang = 1u << 6,
    kOptSeed = 1u << 7,
    kOptFont = 1u << 8,
    kOptBench = 1u << 9,       // --bench SECONDS
    kOptDev = 1u << 10,        // --dev
    // the simulator's stage runs
    kOptStage = 1u << 11,       // --stage N
    kOptBot = 1u << 12,         // --bot
    kOptMaxSeconds = 1u << 13,  // --max-seconds T
    kOptNoRobots = 1u << 14,    // --no-robots
    kOptWeapon = 1u << 15,      // --weapon ID
    kOptBuffs = 1u << 22,       // --buffs
    kOptStageRun = kOptStage | kOptBot | kOptMaxSeconds | kOptNoRobots | kOptWeapon,
    // recording and playing back
    kOptRecord = 1u << 16,  // --record FILE
    kOptReplay = 1u << 17,  // --replay FILE
    kOptEvents = 1u << 18,  // --events FILE
    // the simulator's campaign
    kOptStages = 1u << 19,  // --stages A-B
    kOptRuns = 1u << 20,    // --runs K
    kOptOut = 1u << 21,     // --out DIR
    kOptCampaign = kOptStages | kOptRuns | kOptOut,
    kOptAll = 0xffffffffu,
    /// What the window understands: everything but playing a replay and the campaign.
    kOptWindow = kOptAll & ~(kOptReplay | kOptCampaign),
};

/// What the command line asked for. Unset values keep the program's defaults.
struct Options {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string scene;       // empty: the program picks
    std::string screenshot;  // write a PNG after the last frame
    long frames = -1;        // -1: run until closed
    std::string dataDir;
    std::string lang;
    std::optional<uint32_t> seed;
    std::string font;
    float benchSeconds = 0;  // > 0: measure frames per second for that long, print, exit
    bool dev = false;        // the developer tools (the lobby's developer panel)
    bool buffs = false;      // the developer switch that opens the buff screen before waves 1 and 5
    int stage = 0;           // > 0: play the battle of this stage and report it
    bool bot = false;        // the bot plays the hero in a stage run
    double maxSeconds = 0;   // a stage run stops undecided after this much game time (0: 600)
    bool noRobots = false;   // a stage run's profile turns the robots off (the developer override)
    int weapon = 0;          // > 0: a stage run's profile owns and holds this weapon
    std::string record;      // a stage run writes its replay here
    std::string replay;      // play this replay back instead of a stage run
    std::string events;      // a stage run or a replay writes the game's events here, one JSON line each
    int firstStage = 1, lastStage = 25;  // the campaign's stages
    int runs = 5;                        // the campaign's runs of each stage
    std::string out;                     // the campaign's folder (CSV and charts)
    bool help = false;
};

struct ParseResult {
    Options options;
    /// Empty when the command line is good; else one line saying what is wrong.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses `args` (without the program name). Accepts "--name value" and "--name=value".
/// Values are checked here (sizes, counts, seeds, locale names); files are checked by the program.
ParseResult ParseOptions(std::span<const std::string> args, uint32_t known = kOptAll);
ParseResult ParseOptions(int argc, char** argv, uint32_t known = kOptAll);

/// The usage text for the options a program knows.
std::string Usage(std::string_view program, uint32_t known = kOptAll);

/// Exit codes shared by the executables.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // could not start (no display, no GL context ...)
constexpr int kExitUsage = 2;    // the command line is wrong

}  // namespace app

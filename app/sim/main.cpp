// bowblade-sim: runs the game headless, as fast as the machine goes (no window, no sound).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/common/AppMain.h"
#include "app/common/Campaign.h"
#include "app/common/Options.h"
#include "app/common/Replay.h"
#include "app/common/StagePlay.h"
#include "app/common/StageRun.h"
#include "app/common/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
// Goes both to ParseOptions and to the usage text, so the two speak of the same options. The
// campaign has a set of its own in main.
constexpr uint32_t kSimOptions = app::kOptScene | app::kOptFrames | app::kOptDataDir | app::kOptLang | app::kOptSeed |
                                 app::kOptDev | app::kOptBuffs | app::kOptStageRun | app::kOptRecord | app::kOptReplay |
                                 app::kOptEvents;

// Counts the node itself and everything below it: a node with two children, one of which has a
// child of its own, gives 1 + 1 + 2 = 4.
size_t CountTree(const eng::Transform* t) {
    size_t n = 1;
    for (const eng::Transform* c : t->children()) n += CountTree(c);
    return n;
}
size_t CountObjects() {
    size_t n = 0;
    for (eng::GameObject* r : eng::GameObject::Roots()) n += CountTree(r->transform());
    return n;
}

// Hands back the exit code, so a caller can print the error and leave in one return statement.
int Usage(const std::string& error) {
    std::cerr << "bowblade-sim: " << error << "\n" << app::Usage("bowblade-sim", kSimOptions);
    return app::kExitUsage;
}

/// `--stage N` (one battle on the profile) or `--replay FILE` (the battle a replay holds),
/// reported as one JSON line on stdout.
int RunStage(app::Options opt) {
    // The replay is read before the process starts, because its header supplies the language and
    // the seed that StartProcess gets through opt.
    app::Replay replay;
    if (!opt.replay.empty()) {
        std::string error;
        if (!app::ReadReplay(opt.replay, replay, error)) {
            std::cerr << "bowblade-sim: " << error << "\n";
            return app::kExitUsage;
        }
        // the replay's profile goes into a store of its own, never over a real one
        opt.dataDir.clear();
        opt.lang = replay.header.lang;
    }
    // without a data folder the run plays a new profile in a folder of its own, removed afterwards
    std::string scratch;
    // scratch is set only for a folder made here. A data folder the user named leaves it empty,
    // and that is what keeps cleanUp from deleting the user's folder. mkdtemp writes the final
    // name into tmpl itself.
    if (opt.dataDir.empty()) {
        char tmpl[] = "/tmp/bowblade-sim-XXXXXX";
        if (const char* d = mkdtemp(tmpl)) scratch = opt.dataDir = d;
    }
    // A drawn seed is kept in opt, from where it reaches the summary and the recording's header;
    // so a run started without a seed can still be repeated.
    if (!opt.seed) opt.seed = opt.replay.empty() ? std::random_device{}() : replay.header.seed;
    // The process ends before its folder is removed, so its store is not pulled away while in use.
    // The error code keeps a failed removal from throwing.
    auto cleanUp = [&] {
        app::EndProcess();
        if (!scratch.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        }
    };
    // A failed start goes through cleanUp too, since the scratch folder already exists by now.
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        cleanUp();
        return app::kExitFailure;
    }
    app::RegisterAll();

    eng::HeadlessPlatform platform;
    app::StagePlay how;
    how.beginFrame = [&platform] {
        float dt = 0;
        platform.BeginFrame(dt);
        return dt;
    };
    how.endFrame = [&platform] { platform.EndFrame(); };
    // The bot's touches go into the platform's own script. Left null, PlayStageRun would give the
    // bot a spare one that this platform does not know.
    how.script = &platform.Script();
    const app::StagePlayResult r = app::PlayStageRun(opt, how, opt.replay.empty() ? nullptr : &replay);
    // Done once here, before the result is looked at, so that each return below leaves nothing
    // behind; r holds its own values and outlives the process state.
    cleanUp();
    if (!r.error.empty() && r.errorCode == app::kExitUsage) return Usage(r.error);
    if (!r.error.empty()) {
        std::cerr << "bowblade-sim: " << r.error << "\n";
        return r.errorCode;
    }
    if (r.run.result == "error") {
        std::cerr << "bowblade-sim: " << r.run.error << "\n";
        return app::kExitFailure;
    }
    // Printed before the mismatch is reported, so a replay that went astray still shows its
    // summary. Messages go to stderr, which leaves stdout with the one JSON line.
    std::printf("%s\n", r.run.Json().c_str());
    if (!r.mismatch.empty()) {
        std::cerr << "bowblade-sim: the replay went another way than its recording: " << r.mismatch << "\n";
        return app::kExitFailure;
    }
    if (!opt.replay.empty()) std::cerr << "bowblade-sim: the replay came to the recorded summary and events\n";
    return app::kExitOk;
}
// Redraws one line in place by way of the carriage return, and ends it only when done reaches
// total. The bar is cut down to whole marks: 7 of 20 runs give 7 * 30 / 20 = 10 marks and 20 dots.
// A total of 0 shows a full bar instead of dividing by it.
void Progress(int done, int total) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d runs", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Replaces a file that is already there. The result of fclose counts as well, because buffered
// bytes may fail only when they are written out at the close; it stands first in the condition so
// that the file is closed after a short write too.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

/// Where scripts/campaign-charts is: beside the asset folder, in the source tree.
std::string ChartScript() {
    // The second place is relative to the working directory. With the error code a path that does
    // not exist is passed over without throwing, and the answer is empty when neither place has
    // the script.
    std::error_code ec;
    for (const std::filesystem::path& p : {std::filesystem::path(eng::Paths::AssetDir()) / ".." / "scripts" / "campaign-charts",
                                           std::filesystem::path("scripts") / "campaign-charts"})
        if (std::filesystem::is_regular_file(p, ec)) return p.lexically_normal().string();
    return {};
}

/// `campaign`: a new profile plays the stages with the bot and shops between them.
int RunCampaign(app::Options opt) {
    char tmpl[] = "/tmp/bowblade-campaign-XXXXXX";
    const char* scratch = mkdtemp(tmpl);
    if (!scratch) {
        std::cerr << "bowblade-sim: cannot make a folder for the campaign's profile\n";
        return app::kExitFailure;
    }
    // Overwrites whatever opt held: a campaign plays on its own new profile, and its option set
    // leaves out kOptDataDir.
    opt.dataDir = scratch;
    const std::filesystem::path out = opt.out.empty() ? "campaign" : opt.out;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Asks for the folder itself and not for what create_directories returned, which is false also
    // when the folder was there before.
    if (!std::filesystem::is_directory(out, ec)) {
        std::cerr << "bowblade-sim: cannot make the folder " << out.string() << "\n";
        return app::kExitFailure;
    }
    auto cleanUp = [&] {
        app::EndProcess();
        std::filesystem::remove_all(scratch, ec);
    };
    // Fixed, where a single battle draws a random seed: two campaigns with the same options then
    // start from the same seed.
    if (!opt.seed) opt.seed = 1;
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        cleanUp();
        return app::kExitFailure;
    }
    app::RegisterAll();
    // one fixed day: nothing earns while "away", no mission re-rolls, and the campaign repeats
    eng::Clock::SetFake({2026, 6, 15, 12, 0, 0});

    eng::HeadlessPlatform platform;
    app::CampaignOptions co;
    co.firstStage = opt.firstStage;
    co.lastStage = opt.lastStage;
    co.runs = opt.runs;
    co.seed = *opt.seed;
    co.maxSeconds = opt.maxSeconds > 0 ? opt.maxSeconds : 600;
    // The bar redraws its line, which suits a terminal only; with stderr sent to a file
    // co.progress stays unset.
    if (isatty(STDERR_FILENO)) co.progress = Progress;
    const auto t0 = std::chrono::steady_clock::now();
    // One frame in the same order as a single battle's: input gathered, game stepped, frame ended.
    const app::CampaignResult r = app::RunCampaign(co, platform.Script(), [&platform] {
        float dt = 0;
        platform.BeginFrame(dt);
        eng::Runtime::Get().Frame(dt);
        platform.EndFrame();
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The rows and purchases are held in r, so the profile can go before the files are written.
    cleanUp();
    std::string purchases = "after_stage,what,level,gold\n";
    for (const app::CampaignPurchase& p : r.purchases)
        purchases += std::to_string(p.afterStage) + "," + p.what + "," + std::to_string(p.level) + "," + std::to_string(p.gold) + "\n";
    // The files are written in this order and the first failure stops the chain, so the ones after
    // it are not written.
    if (!WriteFile(out / "campaign.csv", app::CampaignCsv(r.rows)) || !WriteFile(out / "stages.csv", app::CampaignStagesCsv(r.rows)) ||
        !WriteFile(out / "purchases.csv", purchases)) {
        std::cerr << "bowblade-sim: cannot write the campaign's files in " << out.string() << "\n";
        return app::kExitFailure;
    }
    if (!r.error.empty()) {
        // what was played is written all the same
        std::cerr << "bowblade-sim: " << r.error << " (the runs before it are in " << (out / "campaign.csv").string() << ")\n";
        return app::kExitFailure;
    }
    int wins = 0;
    double game = 0;
    for (const app::CampaignRow& row : r.rows) {
        // The comparison adds 1 for a victory and 0 for any other result; the battle time counts
        // lost and undecided runs too.
        wins += row.result == "victory";
        game += row.gameSeconds;
    }
    std::printf("bowblade-sim: campaign of stages %d-%d x %d runs: %d of %zu won, %.0f s of battle in %.1f s, %zu purchases; wrote %s\n",
                co.firstStage, co.lastStage, co.runs, wins, r.rows.size(), game, wall, r.purchases.size(),
                (out / "campaign.csv").string().c_str());
    const std::string script = ChartScript();
    // The shell's answer is nonzero when gnuplot is not found. Missing charts are no failure,
    // since the CSV files are already written: the exit code stays kExitOk. Only a gnuplot that
    // ran and failed changes it.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        std::printf("bowblade-sim: gnuplot is not installed: the charts were skipped (scripts/install-deps installs it)\n");
    } else if (script.empty()) {
        std::printf("bowblade-sim: scripts/campaign-charts was not found: the charts were skipped\n");
    } else {
        // For the default folder this gives gnuplot -e "dir='campaign'" followed by the script's
        // path in quotes. The -e part runs first, so dir is set when the script starts.
        const std::string cmd = "gnuplot -e \"dir='" + out.string() + "'\" '" + script + "'";
        if (std::system(cmd.c_str()) != 0) {
            std::cerr << "bowblade-sim: gnuplot failed drawing the charts (" << cmd << ")\n";
            return app::kExitFailure;
        }
        std::printf("bowblade-sim: charts win_rate.png, clear_time.png, levels.png in %s\n", out.string().c_str());
    }
    return app::kExitOk;
}

}  // namespace

// The word campaign counts only as the first argument; its options start after it, hence argv + 2.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "campaign") {
        constexpr uint32_t kCampaignOptions = app::kOptCampaign | app::kOptSeed | app::kOptLang;
        std::vector<std::string> args(argv + 2, argv + argc);
        app::ParseResult parsed = app::ParseOptions(std::span<const std::string>(args), kCampaignOptions);
        if (!parsed.ok()) {
            std::cerr << "bowblade-sim campaign: " << parsed.error << "\n" << app::Usage("bowblade-sim campaign", kCampaignOptions);
            return app::kExitUsage;
        }
        if (parsed.options.help) {
            std::cout << "bowblade-sim campaign: a new profile plays each stage with the bot and spends its rewards in the\n"
                         "lobby between stages; writes campaign.csv, stages.csv, purchases.csv and charts (with gnuplot).\n"
                      << app::Usage("bowblade-sim campaign", kCampaignOptions);
            return app::kExitOk;
        }
        return RunCampaign(parsed.options);
    }
    app::ParseResult parsed = app::ParseOptions(argc, argv, kSimOptions);
    if (!parsed.ok()) return Usage(parsed.error);
    app::Options opt = parsed.options;
    if (opt.help) {
        std::cout << "bowblade-sim: runs a scene headless for --frames N frames of 1/60 s (default 600),\n"
                     "or with --stage N plays that stage's battle to its end and prints one JSON line;\n"
                     "--replay FILE plays a recorded battle back; `bowblade-sim campaign --help` for the campaign.\n"
                  << app::Usage("bowblade-sim", kSimOptions);
        return app::kExitOk;
    }
    // Branches off before StartProcess below, because RunStage starts and ends a process of its
    // own.
    if (opt.stage > 0 || !opt.replay.empty()) return RunStage(opt);
    // A negative count stands for none given and becomes 600 frames, 10 s of game time; an
    // explicit 0 is kept.
    if (opt.frames < 0) opt.frames = 600;
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << "bowblade-sim: " << e << "\n";
        return app::kExitFailure;
    }
    app::RegisterAll();
    std::string error;
    // the lobby ("Main") unless a scene is named
    std::string first = app::FirstScene(opt, {"Gallery", "FrameworkDemo"}, error);
    if (first.empty()) {
        std::cerr << "bowblade-sim: " << error << "\n";
        app::EndProcess();
        return app::kExitUsage;
    }
    app::OpenFirstScene(first);

    eng::HeadlessPlatform platform;
    auto t0 = std::chrono::steady_clock::now();
    long ran = eng::RunMainLoop(platform, opt.frames);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Has to come before Shutdown, as it still reads the active scene, the game time and the
    // living objects. The scene is named twice because the game may have moved on from the first
    // one.
    std::printf("bowblade-sim: scene %s (now %s), %ld frames = %.2f s of game time in %.3f s, %zu objects\n",
                first.c_str(), eng::SceneManager::ActiveSceneName().c_str(), ran, eng::Time::time(), secs, CountObjects());
    eng::Runtime::Shutdown();
    app::EndProcess();
    return app::kExitOk;
}

/*
 * Checks the command-line parser through one helper that hands a list of arguments and a mask of
 * known options to app::ParseOptions. Good lines are judged by the fields of the returned options,
 * bad ones by a fragment of the error text. The mask matters as much as the arguments: it decides
 * which options a program accepts and which ones its usage text lists, so the later tests parse
 * under different masks. Each test stands alone and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/Options.h"

namespace {

// args is taken by value so that a test can pass a braced list; the vector lives until
// ParseOptions returns, which the span needs. Options read from the result later must therefore
// own their text.
app::ParseResult Parse(std::vector<std::string> args, uint32_t known = app::kOptAll) {
    return app::ParseOptions(std::span<const std::string>(args), known);
}

TEST(Options, DefaultsAreAPortraitWindowThatRunsUntilClosed) {
    app::ParseResult r = Parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.fullscreen);
    EXPECT_FALSE(r.options.dev);
    EXPECT_EQ(r.options.frames, -1);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_TRUE(r.options.scene.empty());
}

TEST(Options, EveryOptionInBothSpellings) {
    // The list is built twice from the same table, once as two arguments (--size 720x1280) and
    // once as one (--size=720x1280), so both forms have to give the same fields.
    for (bool inlineForm : {false, true}) {
        auto opt = [&](const char* name, const char* value) {
            return inlineForm ? std::vector<std::string>{std::string(name) + "=" + value}
                              : std::vector<std::string>{name, value};
        };
        std::vector<std::string> args;
        for (auto part : {opt("--size", "720x1280"), opt("--scene", "Barbecue"), opt("--screenshot", "/tmp/a.png"),
                          opt("--frames", "10"), opt("--data-dir", "/tmp/d"), opt("--lang", "zh_CN.UTF-8"),
                          opt("--seed", "4294967295"), opt("--font", "/f.ttf")})
            args.insert(args.end(), part.begin(), part.end());
        // Switches are added bare, since they take no value; the table of bad lines refuses
        // --fullscreen=yes.
        args.push_back("--fullscreen");
        args.push_back("--dev");
        app::ParseResult r = Parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        const app::Options& o = r.options;
        EXPECT_EQ(o.width, 720);
        EXPECT_EQ(o.height, 1280);
        EXPECT_TRUE(o.fullscreen);
        EXPECT_TRUE(o.dev);
        EXPECT_EQ(o.scene, "Barbecue");
        EXPECT_EQ(o.screenshot, "/tmp/a.png");
        EXPECT_EQ(o.frames, 10);
        EXPECT_EQ(o.dataDir, "/tmp/d");
        EXPECT_EQ(o.lang, "zh_CN.UTF-8");
        // 4294967295 is 2^32 - 1, the largest seed accepted; the test of bad lines tries
        // 4294967296 and expects a refusal.
        EXPECT_EQ(o.seed, 4294967295u);
        EXPECT_EQ(o.font, "/f.ttf");
    }
}

TEST(Options, AScreenshotWithoutACountTakesOneFrame) {
    // A screenshot alone turns the default of -1 into 1, while an explicit --frames wins: 30 stays
    // 30.
    EXPECT_EQ(Parse({"--screenshot", "x.png"}).options.frames, 1);
    EXPECT_EQ(Parse({"--screenshot", "x.png", "--frames", "30"}).options.frames, 30);
}

TEST(Options, HelpIsAskedForNotAnError) {
    for (const char* h : {"--help", "-h"}) {
        // Help comes back as a successful parse with a flag set, so a caller has to look at
        // options.help as well as ok().
        app::ParseResult r = Parse({"--scene", "Test", h});
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r.options.help);
    }
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Each row pairs arguments with a fragment the error must contain. The rows cover unknown
    // names, missing values, values outside their limits and options that clash. A negative size
    // such as -540x960 is read as a size and refused by the range check, not by the format check
    // that catches 540x.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--size"}, "--size needs a value (WxH)"},
        {{"--size", "540"}, "--size wants WxH"},
        {{"--size", "540x"}, "--size wants WxH"},
        {{"--size", "10x10"}, "between 64 and 16384"},
        {{"--size", "-540x960"}, "between 64 and 16384"},
        {{"--frames", "0"}, "--frames wants a whole number of frames >= 1"},
        {{"--frames", "ten"}, "--frames wants a whole number"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed wants"},
        {{"--lang", "en US"}, "--lang wants a locale name"},
        {{"--lang", "$(rm -rf)"}, "--lang wants a locale name"},
        {{"--scene", "../../etc/passwd"}, "--scene wants a scene name"},
        {{"--scene", "Scenes/Main"}, "--scene wants a scene name"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--bench", "0"}, "--bench wants a number of seconds"},
        {{"--bench", "5", "--screenshot", "a.png"}, "do not go together"},
        {{"--data-dir="}, "--data-dir wants a folder"},
        {{"--stage", "0"}, "--stage wants a stage number >= 1"},
        {{"--stage", "two"}, "--stage wants a stage number"},
        {{"--stage", "1", "--max-seconds", "0"}, "--max-seconds wants a number of seconds"},
        {{"--stage", "1", "--max-seconds", "inf"}, "--max-seconds wants a number of seconds"},
        {{"--stage", "1", "--weapon", "0"}, "--weapon wants a weapon id >= 1"},
        {{"--stage", "1", "--bot=yes"}, "--bot takes no value"},
        {{"--bot"}, "go with --stage"},
        {{"--max-seconds", "30"}, "go with --stage"},
        {{"--stage", "1", "--scene", "Main"}, "does not go with --scene or --frames"},
        {{"--stage", "1", "--frames", "60"}, "does not go with --scene or --frames"},
        {{"--record", "r.jsonl"}, "--record goes with --stage"},
        {{"--events", "e.jsonl"}, "--events goes with --stage or --replay"},
        {{"--replay", "r.jsonl", "--seed", "3"}, "does not go with --stage"},
        {{"--replay", "r.jsonl", "--stage", "1"}, "does not go with --stage"},
        {{"--stages", "5-2"}, "wants stages A-B"},
        {{"--stages", "0-3"}, "wants stages A-B"},
        {{"--runs", "0"}, "wants a number of runs"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // A fragment is enough, so wording around it may change; the check for a newline keeps
        // each error to a single line.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << "got: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(Options, AStageRunNamesItsStageAndHowToPlayIt) {
    // Both spellings are mixed in one line here, and 90.5 checks that seconds may be fractional; a
    // half is exact in binary, so the comparison has no rounding to allow for.
    app::ParseResult r = Parse({"--stage", "3", "--bot", "--max-seconds=90.5", "--no-robots", "--weapon", "2", "--seed", "9"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.stage, 3);
    EXPECT_TRUE(r.options.bot);
    EXPECT_DOUBLE_EQ(r.options.maxSeconds, 90.5);
    EXPECT_TRUE(r.options.noRobots);
    EXPECT_EQ(r.options.weapon, 2);
    app::ParseResult plain = Parse({"--stage", "1"});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain.options.bot);
    EXPECT_EQ(plain.options.maxSeconds, 0);  // the run's own default
    // the window plays stage runs and records them, but plays no replays
    EXPECT_TRUE(Parse({"--stage", "1", "--record", "r.jsonl"}, app::kOptWindow).ok());
    EXPECT_FALSE(Parse({"--replay", "r.jsonl"}, app::kOptWindow).ok());
    EXPECT_EQ(app::Usage("bowblade", app::kOptWindow).find("--replay FILE"), std::string::npos);
}

// --buffs is the developer's buff screen: a switch without a value, for the window and the
// simulator alike, with or without a stage run.
TEST(Options, BuffsIsASwitchBothProgramsKnow) {
    const uint32_t sim = app::kOptScene | app::kOptFrames | app::kOptDataDir | app::kOptLang | app::kOptSeed |
                         app::kOptDev | app::kOptBuffs | app::kOptStageRun;
    // The cast gives both masks the same type, which the braced list needs for the loop to deduce
    // one.
    for (const uint32_t known : {static_cast<uint32_t>(app::kOptWindow), sim}) {
        app::ParseResult r = Parse({"--buffs", "--scene", "Main"}, known);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.buffs);
    }
    EXPECT_TRUE(Parse({"--stage", "1", "--bot", "--buffs"}, sim).ok());
    EXPECT_FALSE(Parse({"--scene", "Main"}).options.buffs);
    EXPECT_NE(Parse({"--buffs=1"}).error.find("--buffs takes no value"), std::string::npos);
}

TEST(Options, AProgramOnlyHearsItsOwnOptions) {
    const uint32_t sim = app::kOptScene | app::kOptFrames | app::kOptDataDir | app::kOptSeed | app::kOptLang;
    EXPECT_TRUE(Parse({"--scene", "Main", "--seed", "3"}, sim).ok());
    // An option outside the mask gets the same error as a name that exists nowhere, rather than a
    // message that it belongs to another program.
    app::ParseResult r = Parse({"--fullscreen"}, sim);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("unknown option --fullscreen"), std::string::npos);
    std::string usage = app::Usage("bowblade-sim", sim);
    EXPECT_NE(usage.find("--seed N"), std::string::npos);
    EXPECT_EQ(usage.find("--fullscreen"), std::string::npos);
    // --help is listed although none of the bits in the mask names it.
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

}  // namespace

/*
 * Checks how the service settings are read from their JSON file, and what happens when it is
 * missing, partial, broken or not a file at all. The first ServiceConfig::Get loads the settings
 * and later calls reuse them until Reset, so a test prepares the file before it calls Get. A file
 * that cannot be used leads to the defaults and one log line giving the reason.
 */
#include <sys/stat.h>

#include <filesystem>

#include "game/services/ServicesFixture.h"

namespace {

using SdkConfig = ServicesTest;

TEST_F(SdkConfig, MissingFileIsWrittenWithTheDefaults) {
    // Must come before Get, which creates the file itself.
    ASSERT_FALSE(std::filesystem::exists(ServiceConfig::FilePath()));
    const ServiceSettings& s = ServiceConfig::Get();
    ASSERT_TRUE(std::filesystem::exists(ServiceConfig::FilePath()));
    EXPECT_EQ(s.interstitialPlacementId, "local-interstitial");
    EXPECT_EQ(s.videoOutcome, "watch");
    EXPECT_TRUE(s.videoReady);

    auto file = nlohmann::json::parse(ReadFile(ServiceConfig::FilePath()));
    EXPECT_EQ(file["ads"]["interstitialPlacementId"], "local-interstitial");
    EXPECT_EQ(file["local"]["videoSeconds"], 5);
    // every attribution event the game sends has a six-character token, in the file too
    for (const std::string& name : ServiceConfig::EventNames()) {
        // The token is compared in memory and in the written file, so the two cannot drift apart.
        std::string token = ServiceConfig::EventToken(name);
        EXPECT_EQ(token.size(), 6u) << name;
        EXPECT_EQ(file["eventTokens"][name], token) << name;
    }
    EXPECT_EQ(LogLinesContaining("no event token"), 0);
}

TEST_F(SdkConfig, FileValuesWinAndMissingKeysKeepTheirDefaults) {
    // Names some keys of each section and leaves others out, to show that values are merged key by
    // key and not section by section.
    WriteConfig(R"({"ads": {"interstitialPlacementId": "inter-7"},
                    "eventTokens": {"ReviveShown": "abc123", "SpecialOffer": "zz9911"},
                    "local": {"videoReady": false, "videoOutcome": "cancel", "videoSeconds": 0.5}})");
    const ServiceSettings& s = ServiceConfig::Get();
    EXPECT_EQ(s.interstitialPlacementId, "inter-7");
    EXPECT_EQ(s.rewardedPlacementId, "local-rewarded");
    EXPECT_FALSE(s.videoReady);
    EXPECT_EQ(s.videoOutcome, "cancel");
    EXPECT_FLOAT_EQ(s.videoSeconds, 0.5f);
    EXPECT_EQ(s.interstitialOutcome, "close");
    EXPECT_EQ(ServiceConfig::EventToken("ReviveShown"), "abc123");
    EXPECT_EQ(ServiceConfig::EventToken("SpecialOffer"), "zz9911");
    // The file's token list does not mention this event, so its default token must survive beside
    // the two that were given.
    EXPECT_EQ(ServiceConfig::EventToken("GamePlayed").size(), 6u);
    EXPECT_EQ(LogLinesContaining("default service settings"), 0);
}

struct BadConfig {
    const char* text;
    // Part of the log line that names the reason, such as the setting's path.
    const char* says;
};

class SdkConfigBad : public ServicesTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(SdkConfigBad, FallsBackToTheDefaultsWithOneLineAndKeepsTheFile) {
    WriteConfig(GetParam().text);
    const ServiceSettings& s = ServiceConfig::Get();
    ServiceSettings d = ServiceSettings::Defaults();
    EXPECT_EQ(s.interstitialPlacementId, d.interstitialPlacementId);
    EXPECT_EQ(s.videoOutcome, d.videoOutcome);
    EXPECT_EQ(s.videoReady, d.videoReady);
    EXPECT_EQ(s.eventTokens, d.eventTokens);
    EXPECT_EQ(LogLinesContaining("using the default service settings"), 1);
    EXPECT_EQ(LogLinesContaining(GetParam().says), 1);
    // The player's file is not overwritten with the defaults, unlike a missing one, so a small
    // slip can still be corrected by hand.
    EXPECT_EQ(ReadFile(ServiceConfig::FilePath()), GetParam().text);  // nothing is lost
    // A second call must reuse the result; reading the file again would log the same line twice.
    ServiceConfig::Get();
    EXPECT_EQ(LogLinesContaining("using the default service settings"), 1);  // said once
}

// Runs from text that does not parse, through a wrong outermost type, to single values of a wrong
// type, range or length. In the 1e400 case the number is too large for a double and ends at column
// 32, which is the place reported.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SdkConfigBad,
    ::testing::Values(BadConfig{"", "not valid JSON"},
                      BadConfig{"{\"ads\": {\"appKey\": \"k\",}", "not valid JSON"},
                      BadConfig{"[1, 2, 3]", "one JSON object"},
                      // one character too many took the game down at start-up
                      BadConfig{"{\"local\": {\"videoSeconds\": 1e400}}", "not valid JSON at line 1, column 32: number overflow"},
                      BadConfig{R"({"ads": "inter"})", "ads must be an object"},
                      BadConfig{R"({"ads": {"interstitialPlacementId": 7}})", "ads.interstitialPlacementId"},
                      BadConfig{R"({"local": {"videoOutcome": "maybe"}})", "local.videoOutcome must be one of"},
                      BadConfig{R"({"local": {"videoSeconds": -1}})", "local.videoSeconds"},
                      BadConfig{R"({"local": {"videoReady": "yes"}})", "local.videoReady"},
                      BadConfig{R"({"eventTokens": {"ReviveShown": "toolong1"}})", "eventTokens.ReviveShown"}));

TEST_F(SdkConfig, DeepNestingIsRefusedWithItsPlace) {
    WriteConfig("{\"ads\":\n " + std::string(300, '[') + std::string(300, ']') + "}");
    EXPECT_EQ(ServiceConfig::Get().interstitialPlacementId, "local-interstitial");
    EXPECT_EQ(LogLinesContaining("not valid JSON at line 2, column 257: nests deeper than 256 levels"), 1);
}

// Only a plain file is read: a folder is said to be one, and a FIFO (which would hold start-up for ever) is not opened.
TEST_F(SdkConfig, OnlyAPlainFileIsRead) {
    for (const char* kind : {"folder", "fifo"}) {
        SCOPED_TRACE(kind);
        // Both passes share one test, so the loaded settings and the log are cleared; otherwise
        // the second pass would see the first one's result and count its line.
        ServiceConfig::Reset();
        eng::Log::ClearRecent();
        // Clears whatever stands at the path, including the folder left by the first pass, or
        // mkfifo would fail.
        std::filesystem::remove_all(ServiceConfig::FilePath());
        if (std::string(kind) == "folder") std::filesystem::create_directories(ServiceConfig::FilePath());
        else ASSERT_EQ(mkfifo(ServiceConfig::FilePath().c_str(), 0600), 0);
        EXPECT_EQ(ServiceConfig::Get().interstitialPlacementId, "local-interstitial");
        EXPECT_EQ(LogLinesContaining("is not a plain file; using the default service settings"), 1);
    }
}

TEST_F(SdkConfig, UnknownAttributionEventIsReportedOnce) {
    // An unknown name gives an empty token and no failure. The second call gives the same answer
    // without another log line, so a repeated event cannot flood the log.
    EXPECT_EQ(ServiceConfig::EventToken("NoSuchEvent"), "");
    EXPECT_EQ(ServiceConfig::EventToken("NoSuchEvent"), "");
    EXPECT_EQ(LogLinesContaining("no event token for 'NoSuchEvent'"), 1);
}

}  // namespace

/*
 * Checks the log's two outputs: the recent lines kept in memory and the file in the data
 * directory. Both belong to the process-wide Log, so tests that count or search recent lines clear
 * them first. The macros format a message, which then shows up in both places.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/TestTempDir.h"

using eng::Log;

namespace {

TEST(Log, KeepsRecentLinesForTests) {
    Log::ClearRecent();
    EXPECT_TRUE(Log::Recent().empty());
    BB_LOG_WARN("table {} row {} field {}: bad value", "StageReference", 3, "Scene");
    EXPECT_TRUE(Log::Contains("table StageReference row 3 field Scene: bad value"));
    EXPECT_FALSE(Log::Contains("never said"));
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("warn"), std::string::npos) << Log::Recent()[0];
    Log::ClearRecent();
    EXPECT_FALSE(Log::Contains("bad value"));
}

// Outside text (a refused link, a player's name) cannot forge a second line or send terminal controls.
TEST(Log, ControlCharactersInAMessageAreEscaped) {
    Log::ClearRecent();
    BB_LOG_WARN("OpenURL: refused '{}'", "http://x\n[error] forged line\r\x1b[2J\x7f 弓手");
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("refused 'http://x\\n[error] forged line\\r\\x1b[2J\\x7f 弓手'"), std::string::npos)
        << Log::Recent()[0];
}

TEST(Log, RecentKeepsTheLast256InOrder) {
    Log::ClearRecent();
    for (int i = 0; i < 300; ++i) BB_LOG_INFO("line {}", i);
    const auto lines = Log::Recent();
    ASSERT_EQ(lines.size(), 256u);
    // 300 lines less the 256 kept leaves 44 dropped, numbers 0 to 43, so 44 is the oldest. No
    // number up to 299 begins with 43 except 43 itself, so the search below cannot match a later
    // line.
    EXPECT_NE(lines.front().find("line 44"), std::string::npos);
    EXPECT_NE(lines.back().find("line 299"), std::string::npos);
    EXPECT_FALSE(Log::Contains("line 43"));
}

TEST(Log, FileSinkWritesToTheDataDirAtOnce) {
    testutil::TempDir dir;
    // Neither directory exists yet, so InitFileLog has to create the whole path.
    const std::string data = dir.File("nested/data");
    Log::InitFileLog(data);
    Log::InitFileLog(data);  // a second call changes nothing
    BB_LOG_ERROR("first line for the file");
    const std::string file = data + "/bowblade.log";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Flushed line by line, so a crash right after still leaves it on disk.
    std::string text = testutil::ReadFile(file);
    EXPECT_NE(text.find("first line for the file"), std::string::npos) << text;
    // First and last match at the same place means the line was written once. A second sink from
    // the repeated call would double it.
    EXPECT_EQ(text.find("first line for the file"), text.rfind("first line for the file"));

    // Moving to another data dir leaves the old file alone.
    testutil::TempDir other;
    Log::InitFileLog(other.Path());
    BB_LOG_INFO("second line");
    EXPECT_EQ(testutil::ReadFile(file).find("second line"), std::string::npos);
    EXPECT_NE(testutil::ReadFile(other.File("bowblade.log")).find("second line"), std::string::npos);
}

TEST(Log, AnUnwritableLogFileIsReportedNotFatal) {
    testutil::TempDir dir;
    // A regular file where a directory is needed makes the path impossible to create, whatever
    // rights the user running the test has.
    testutil::WriteFile(dir.File("blocker"), "x");
    Log::ClearRecent();
    Log::InitFileLog(dir.File("blocker/sub"));
    EXPECT_TRUE(Log::Contains("cannot open the log file"));
    BB_LOG_INFO("still logging");
    EXPECT_TRUE(Log::Contains("still logging"));
}

TEST(Log, ManyThreadsMayLogAtOnce) {
    Log::ClearRecent();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // t is captured by value because the loop goes on changing it while the thread runs.
            // Four threads write 51 lines each, 204 in all, which stays below the 256 kept, so no
            // "done" line can be pushed out.
            for (int i = 0; i < 50; ++i) Log::Get()->debug("thread {} line {}", t, i);
            BB_LOG_INFO("thread {} done", t);
        });
    // Joined before the check so all lines are in. Destroying a thread that is still joinable
    // would end the process.
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(Log::Contains("thread " + std::to_string(t) + " done"));
}

}  // namespace

/*
 * Checks DateTime's text form, its calendar rules and its conversion to seconds, then the fake
 * time that can stand in for the real clock. The DateTime tests work on plain values, while the
 * Clock test changes static state and has to undo it before it ends.
 */
#include "engine/util/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Clock;
using eng::DateTime;

namespace {

TEST(DateTime, ToStringAndParseRoundTrip) {
    // Chosen at the edges: 2000 is a leap year as a multiple of 400, 2038-01-19 03:14:08 is one
    // second past what a signed 32-bit count holds, and 9999 is the last four-digit year.
    const std::vector<DateTime> cases = {
        {1970, 1, 1, 0, 0, 0},    {2024, 2, 29, 23, 59, 59}, {1999, 12, 31, 12, 0, 1},
        {2000, 2, 29, 6, 7, 8},   {2038, 1, 19, 3, 14, 8},   {9999, 12, 31, 23, 59, 59},
    };
    for (const DateTime& t : cases) {
        const std::string text = t.ToString();
        auto back = DateTime::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, t) << text;
        EXPECT_EQ(back->ToString(), text);
    }
    EXPECT_EQ((DateTime{2024, 3, 5, 7, 8, 9}.ToString()), "2024-03-05 07:08:09");
}

TEST(DateTime, ParseRejectsWhatToStringNeverWrites) {
    // Parsing is strict: ranges, separators and total length must all match, so one trailing space
    // is enough to fail.
    const std::vector<std::string> bad = {
        "",
        "2024-02-30 00:00:00",  // no 30 February
        "2023-02-29 00:00:00",  // not a leap year
        "1900-02-29 00:00:00",  // century, not a leap year
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-04-31 10:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 00:60:00",
        "2024-01-01 00:00:60",
        "2024-01-01T00:00:00",
        "2024/01/01 00:00:00",
        "2024-01-01 00:00:0x",
        "2024-01-01 00:00:00 ",
        "2024-01-01",
        "not a date at all!!",
    };
    for (const std::string& text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << "'" << text << "'";
}

TEST(DateTime, SecondsCountFromTheEpoch) {
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}.ToSeconds()), 0);
    EXPECT_EQ((DateTime{1970, 1, 2, 0, 0, 1}.ToSeconds()), 86401);
    EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0}.ToSeconds()), 951868800);
    EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}.ToSeconds()), -1);
    // Times before 1970 need rounding down: -86400 is midnight on 31 December 1969, and -86401
    // belongs to the day before. 1709251199 is the last second of 29 February 2024, and 4102444799
    // does not fit a signed 32-bit integer.
    for (int64_t s : {int64_t{0}, int64_t{-1}, int64_t{-86400}, int64_t{-86401}, int64_t{951868800},
                      int64_t{4102444799}, int64_t{1709251199}}) {
        EXPECT_EQ(DateTime::FromSeconds(s).ToSeconds(), s) << s;
    }
    EXPECT_EQ(DateTime::FromSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    // Across a leap day and a year end.
    EXPECT_EQ((DateTime{2024, 2, 28, 23, 0, 0}.AddSeconds(2 * 3600)), (DateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ((DateTime{2023, 12, 31, 23, 59, 59}.AddSeconds(1)), (DateTime{2024, 1, 1, 0, 0, 0}));
}

TEST(Clock, FakeTimeIsUsedUntilCleared) {
    Clock::SetFake({2024, 5, 1, 23, 0, 0});
    EXPECT_TRUE(Clock::IsFake());
    EXPECT_EQ(Clock::Now(), (DateTime{2024, 5, 1, 23, 0, 0}));
    // 23:00 plus two hours must carry into the next day.
    Clock::AdvanceFake(2 * 3600);
    EXPECT_EQ(Clock::Now(), (DateTime{2024, 5, 2, 1, 0, 0}));
    // The fake is shared by the whole process, so leaving it set would freeze the time for later
    // tests.
    Clock::ClearFake();
    EXPECT_FALSE(Clock::IsFake());
    EXPECT_GE(Clock::Now().year, 2024);  // the real clock again
}

}  // namespace

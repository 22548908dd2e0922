/*
 * Converts between calendar fields and seconds since 1970, and supplies the current time from the
 * system or from a settable fake. Conversions go through a day count: DaysFromCivil and
 * CivilFromDays are each other's inverse, and the DateTime methods add the time of day. The fake
 * lives in two file globals, which Now and NowTicks consult before the system clock.
 */
#include "engine/util/Clock.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {
// Howard Hinnant's civil-date algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count towards the previous year, so a leap day falls at the very end of
    // a year that begins in March.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come out before the division by 365: the last day of an era, 146096, gives 145999
    // / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
bool g_fake = false;
DateTime g_now;
}  // namespace

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down, so that rem stays within 0 to 86399: -1 gives day -1 and 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    // exactly the shape ToString writes: digits where digits go, nothing else
    for (size_t i = 0; i < 19; ++i) {
        char c = text[i];
        bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        char want = i == 10 ? ' ' : (i == 13 || i == 16 ? ':' : '-');
        if (sep ? c != want : (c < '0' || c > '9')) return std::nullopt;
    }
    DateTime t;
    char tail;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return std::nullopt;
    // The day count carries surplus days into the next month: 2023-02-31 comes back as 2023-03-03
    // and compares unequal.
    if (FromSeconds(t.ToSeconds()) != t) return std::nullopt;  // 31 February and friends
    return t;
}

DateTime Clock::Now() {
    if (g_fake) return g_now;
    std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    return DateTime{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec};
}
int64_t Clock::NowTicks() {
    // These are local calendar seconds, while the system branch below counts from the UTC epoch.
    if (g_fake) return g_now.ToSeconds() * 10000000;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
}
void Clock::SetFake(const DateTime& now) { g_fake = true; g_now = now; }
// Without a fake set this shows nowhere, and the next SetFake overwrites it.
void Clock::AdvanceFake(int64_t seconds) { g_now = g_now.AddSeconds(seconds); }
void Clock::ClearFake() { g_fake = false; }
bool Clock::IsFake() { return g_fake; }

}  // namespace eng

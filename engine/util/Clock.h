#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A local calendar date and time to the whole second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    /// Seconds since 1970-01-01 00:00:00 in the same local calendar (no time zone involved).
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
    /// "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;
    /// Parses the text ToString writes; nullopt for anything else (including impossible dates).
    static std::optional<DateTime> Parse(std::string_view text);
    bool SameDate(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    auto operator<=>(const DateTime&) const = default;
};

/// The wall clock, injectable so tests and the simulator can set the local time.
class Clock {
public:
    /// Local date-time now: the fake one when set, else the system's.
    static DateTime Now();
    /// Now as 100-nanosecond ticks (fake clock: whole seconds of the fake time, plus the ticks it was advanced by).
    static int64_t NowTicks();
    static void SetFake(const DateTime& now);
    static void AdvanceFake(int64_t seconds);
    static void ClearFake();
    static bool IsFake();
};

}  // namespace eng

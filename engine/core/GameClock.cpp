#include "engine/core/GameClock.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "engine/core/Installed.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
GameClock::TimePoint Start() {
    const GameClockStart* live = Installed<GameClockStart>::Get();
    return live ? live->at : GameClock::DefaultStart();
}

// Seconds since 1970 of a UTC calendar date, without the process's time zone.
std::optional<GameClock::TimePoint> FromCalendar(int year, unsigned month, unsigned day, int hour, int minute,
                                                 int second) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return {};
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}
}  // namespace

GameClock::TimePoint GameClock::DefaultStart() { return *FromCalendar(2026, 1, 1, 0, 0, 0); }

GameClock::TimePoint GameClock::start() { return Start(); }

void GameClock::SetStart(TimePoint start) { Installed<GameClockStart>::Require("the clock's start").at = start; }

GameClock::TimePoint GameClock::Now() {
    const auto ran = std::chrono::microseconds(static_cast<long long>(Time::unscaledTimeAsDouble() * 1e6));
    return Start() + std::chrono::duration_cast<TimePoint::duration>(ran);
}

std::optional<GameClock::TimePoint> GameClock::ParseUtc(std::string_view text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int length = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2dZ%n", &year, &month, &day, &hour, &minute, &second,
                    &length) != 6 ||
        static_cast<size_t>(length) != copy.size() || copy.size() != 20)
        return {};
    return FromCalendar(year, month, day, hour, minute, second);
}

std::string GameClock::FormatUtc(TimePoint when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

std::optional<GameClock::TimePoint> GameClock::ParseHttpDate(std::string_view text) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char weekday[4] = {};
    char monthName[4] = {};
    unsigned day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%3s, %2u %3s %4d %2d:%2d:%2d GMT", weekday, &day, monthName, &year, &hour, &minute,
                    &second) != 7)
        return {};
    for (unsigned m = 0; m < kMonths.size(); ++m)
        if (std::string_view(kMonths[m]) == monthName) return FromCalendar(year, m + 1, day, hour, minute, second);
    return {};
}

}  // namespace engine

/*
 * Computes the current date as a start instant plus the unscaled time run, and converts instants
 * to and from two fixed text layouts. The start is looked up in the installed GameClockStart at
 * each call, so SetStart shifts the results of Now from then on. Both parsers check the layout
 * with HasShape first, cut out the digits with Number and leave it to FromCalendar to refuse
 * impossible dates.
 */
#include "engine/core/GameClock.h"

#include <algorithm>
#include <array>
#include <cctype>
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
    // date.ok() turns away days such as 30 February. A second of 60, as in a leap second, is let
    // through and runs over: 23:59:60 becomes 00:00:00 of the next day.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return {};
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

// Whether `text` is laid out as `shape`: a '9' there stands for a digit, an 'a' for a letter,
// anything else for itself. Fixed layouts only, so no sign, space or extra digit slips in.
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        // isdigit and isalpha are undefined for negative values, which a plain char may hold for
        // non-ASCII bytes.
        const auto c = static_cast<unsigned char>(text[i]);
        const bool fits = shape[i] == '9'   ? std::isdigit(c) != 0
                          : shape[i] == 'a' ? std::isalpha(c) != 0
                                            : text[i] == shape[i];
        if (!fits) return false;
    }
    return true;
}

// The decimal number of the `digits` digits at `at`, which HasShape has checked.
int Number(std::string_view text, size_t at, size_t digits) {
    int value = 0;
    // For "26" the value goes 0, 2, then 2 * 10 + 6 = 26.
    for (const char c : text.substr(at, digits)) value = value * 10 + (c - '0');
    return value;
}
}  // namespace

// Dereferencing is fine here because 1 January 2026 at midnight passes each check in FromCalendar.
GameClock::TimePoint GameClock::DefaultStart() { return *FromCalendar(2026, 1, 1, 0, 0, 0); }

GameClock::TimePoint GameClock::start() { return Start(); }

void GameClock::SetStart(TimePoint start) { Installed<GameClockStart>::Require("the clock's start").at = start; }

GameClock::TimePoint GameClock::Now() {
    // The cast drops any fraction of a microsecond: 1.5 seconds run give 1500000.
    const auto ran = std::chrono::microseconds(static_cast<long long>(Time::unscaledTimeAsDouble() * 1e6));
    return Start() + std::chrono::duration_cast<TimePoint::duration>(ran);
}

std::optional<GameClock::TimePoint> GameClock::ParseUtc(std::string_view text) {
    if (!HasShape(text, "9999-99-99T99:99:99Z")) return {};
    return FromCalendar(Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2), Number(text, 11, 2),
                        Number(text, 14, 2), Number(text, 17, 2));
}

std::string GameClock::FormatUtc(TimePoint when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would return one shared by the whole process.
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

std::optional<GameClock::TimePoint> GameClock::ParseHttpDate(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The weekday need only be three letters; it is not compared with the date.
    if (!HasShape(text, "aaa, 99 aaa 9999 99:99:99 GMT")) return {};
    const auto month = std::find(kMonths.begin(), kMonths.end(), text.substr(8, 3));
    if (month == kMonths.end()) return {};
    // "Mar" is found at index 2, which makes month 3.
    const auto monthNumber = static_cast<unsigned>(month - kMonths.begin()) + 1;
    return FromCalendar(Number(text, 12, 4), monthNumber, Number(text, 5, 2), Number(text, 17, 2), Number(text, 20, 2),
                        Number(text, 23, 2));
}

}  // namespace engine

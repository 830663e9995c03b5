#pragma once
// The one clock of dates and times the game reads: a start instant plus the run's unscaled
// time. A window run starts from the wall clock, a headless run from kDefaultStart unless
// told otherwise, a replay from its recording; so every date is a function of the run.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // 2026-01-01T00:00:00Z, where headless runs start.
    static TimePoint DefaultStart();
    // The live runtime's start (the default one with none live); setting it with no runtime
    // live throws std::logic_error.
    static TimePoint start();
    static void SetStart(TimePoint start);
    // The start plus the unscaled seconds run so far (whole microseconds).
    static TimePoint Now();

    // "2026-01-01T00:00:00Z" (UTC, whole seconds); nothing for anything else.
    static std::optional<TimePoint> ParseUtc(std::string_view text);
    static std::string FormatUtc(TimePoint when);
    // An HTTP date, "Thu, 01 Jan 2026 00:00:00 GMT"; nothing when malformed.
    static std::optional<TimePoint> ParseHttpDate(std::string_view text);
};

// One runtime's start instant.
struct GameClockStart {
    GameClock::TimePoint at = GameClock::DefaultStart();
};

}  // namespace engine

/*
 * Wraps the engine's clocks for the game: scaled and unscaled frame time, plus UTC text and time
 * of day in ticks, both taken from the game clock.
 */
#include "base/TimeMgr.h"

#include <ctime>

#include "engine/core/GameClock.h"
#include "engine/core/Time.h"

namespace og {

float TimeMgr::DeltaTime() { return engine::Time::deltaTime(); }

std::string TimeMgr::FormatUtc(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The format yields 20 characters for a four-digit year, plus the terminator.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%SZ", &utc);
    return buffer;
}

std::string TimeMgr::GetUtcNowStr() { return FormatUtc(GetUtcNow()); }

int64_t TimeMgr::TimeToTick(int hour, int min) {
    // Widened before multiplying: 1:30 is 5400 seconds, or 54000000000 ticks, too large for 32
    // bits.
    return (static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(min) * 60) * SecTicks();
}

// UTC time of day with seconds dropped: 13:45:59 counts as 13:45:00.
int64_t TimeMgr::NowToTick() {
    const std::time_t t = std::chrono::system_clock::to_time_t(GetUtcNow());
    std::tm utc{};
    gmtime_r(&t, &utc);
    return TimeToTick(utc.tm_hour, utc.tm_min);
}

std::chrono::system_clock::time_point TimeMgr::GetUtcNow() { return engine::GameClock::Now(); }

float RealTime::deltaTime() { return engine::Time::unscaledDeltaTime(); }
float RealTime::time() { return engine::Time::unscaledTime(); }

}  // namespace og

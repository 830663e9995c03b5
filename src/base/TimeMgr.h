#pragma once
// Game time and date helpers. Ticks are 100 ns, counted like .NET ticks.

#include <chrono>
#include <cstdint>
#include <string>

namespace og {

class TimeMgr {
public:
    // Scaled frame time in seconds.
    static float DeltaTime();
    // "yyyy/MM/dd HH:mm:ssZ" in UTC.
    static std::string GetUtcNowStr();
    static std::string FormatUtc(std::chrono::system_clock::time_point when);
    // Length of hour:min:00 in ticks.
    static int64_t TimeToTick(int hour, int min);
    static int64_t NowToTick();
    // The game clock (engine::GameClock): start instant plus unscaled run time.
    static std::chrono::system_clock::time_point GetUtcNow();
    static constexpr int64_t SecTicks() { return 10000000; }
    static constexpr int64_t YearTicks() { return 315360000000000; }
};

// Unscaled time, unaffected by the game's time scale.
class RealTime {
public:
    static float deltaTime();
    static float time();
};

}  // namespace og

// The dates the game reads: the UTC instant of --clock and of a recording's header, and the
// Date of a server's reply. Anything not of the exact form is nothing, never a guess.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/GameClock.h"

namespace enginetest {
namespace {

using engine::GameClock;

struct DateCase {
    const char* text;
    std::optional<long long> secondsSince1970;
};

std::optional<long long> SecondsOf(const std::optional<GameClock::TimePoint>& at) {
    if (!at) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(at->time_since_epoch()).count();
}

TEST(GameClockTest, ReadsUtcInstantsOfTheExactFormOnly) {
    const DateCase cases[] = {
        {"2026-01-01T00:00:00Z", 1767225600},
        {"2030-05-06T07:08:09Z", 1904281689},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"2025-02-29T00:00:00Z", std::nullopt},  // not a leap year
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T00:00:00", std::nullopt},
        {"2026-01-01T00:00:00Z ", std::nullopt},
        {"2026- 1-01T00:00:00Z", std::nullopt},
        {"2026-01-01T00:+1:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateCase& c : cases) {
        const auto at = GameClock::ParseUtc(c.text);
        EXPECT_EQ(SecondsOf(at), c.secondsSince1970) << c.text;
        if (at) {
            EXPECT_EQ(GameClock::FormatUtc(*at), c.text);
        }
    }
}

TEST(GameClockTest, ReadsHttpDatesOfTheExactFormOnly) {
    const DateCase cases[] = {
        {"Thu, 01 Jan 2026 00:00:05 GMT", 1767225605},
        {"Tue, 29 Feb 2028 12:30:00 GMT", 1835440200},
        {"Thu, 01 Foo 2026 00:00:05 GMT", std::nullopt},
        {"Thu, 01 Jan 2026 00:00:05 UTC", std::nullopt},
        {"Tue, 31 Jun 2026 00:00:00 GMT", std::nullopt},
        {"Thu,  1 Jan 2026 00:00:05 GMT", std::nullopt},
        {"Thu, 01 Jan 2026 00:00:05 GMT trailing", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(SecondsOf(GameClock::ParseHttpDate(c.text)), c.secondsSince1970) << c.text;
}

}  // namespace
}  // namespace enginetest

#pragma once
// What the game does when a save fails during play: the records stay in memory, the save is
// tried again with a growing delay (0.5 s, 1 s, 2 s ... at most 30 s), the log gets one line
// per distinct cause, the player one notice, and the next save that succeeds writes them
// whole. Times are the run's unscaled seconds.

#include <set>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace og {

class SaveRetry {
public:
    using Fault = engine::sqlite::StoreFault;

    // A save failed at `now`. Returns true when the player should be told (the first
    // failure since the last success).
    bool Failed(const engine::PreferenceStoreError& error, double now);
    // A save succeeded.
    void Succeeded();

    bool pending() const { return _failures > 0; }
    int failures() const { return _failures; }
    // When the next attempt is due; meaningful while pending.
    double nextAttempt() const { return _nextAttempt; }
    bool Due(double now) const { return pending() && now >= _nextAttempt; }

    static constexpr double kFirstDelay = 0.5;
    static constexpr double kLongestDelay = 30.0;

private:
    int _failures = 0;
    double _nextAttempt = 0;
    std::set<std::string> _loggedCauses;
};

}  // namespace og

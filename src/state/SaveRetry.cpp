/*
 * Counts failed saves in a row and turns the count into the time of the next attempt; it performs
 * no save itself, and one success ends the streak.
 */
#include "state/SaveRetry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/trace/Trace.h"

namespace og {

bool SaveRetry::Failed(const engine::PreferenceStoreError& error, double now) {
    ++_failures;
    // The count is already raised, so the first failure waits 0.5 * 2^0 = 0.5 s, the sixth 16 s,
    // and the seventh's 32 s is cut to 30. Capping the exponent at 16 keeps the power small
    // however long the failures go on.
    const double delay = std::min(kLongestDelay, kFirstDelay * std::pow(2.0, std::min(_failures - 1, 16)));
    _nextAttempt = now + delay;
    // The same fault can come with different wording (the step that hit it): one line per fault.
    const std::string cause(engine::sqlite::PlainWords(error.fault()));
    if (_loggedCauses.insert(cause).second)
        engine::Log::Error("Saving the player's records failed: the store " + cause + " (" + error.what() +
                           "); the records are kept in memory and saved again as soon as the store allows");
    engine::Trace::Emit("save_failed", {{"cause", cause}, {"attempt", _failures}, {"retry_in", delay}});
    return _failures == 1;
}

void SaveRetry::Succeeded() {
    if (_failures > 0)
        engine::Log::Info("The player's records are saved again, after " + std::to_string(_failures) +
                          " failed attempts");
    _failures = 0;
    // Emptied so that a cause that returns in a later streak is logged again.
    _loggedCauses.clear();
}

}  // namespace og

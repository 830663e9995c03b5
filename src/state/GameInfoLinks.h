#pragma once
// What the player's records reach outside their own subsystem. The game manager fills it
// in; a link left empty means that part of the game is not there, and the records carry
// on as they would when it does nothing (an interstitial that shows nothing completes at
// once).

#include <chrono>
#include <functional>
#include <string_view>

#include "base/Callbacks.h"
#include "base/EventMsg.h"
#include "engine/store/Sqlite.h"

namespace og {

struct GameInfoLinks {
    // Posts on the game manager's event bus.
    std::function<void(EventMsg)> post;
    // The game state machine enters TransToPlay.
    std::function<void()> transToPlay;
    // The advertising controller shows an interstitial and then calls the callback.
    std::function<void(VoidCallback)> showInterstitial;
    // The platform services report a new best score to the leaderboard.
    std::function<void(int)> reportScore;
    // Analytics: gold was spent on `kind` ("buy", "unlock_random"); `owned` items after it.
    std::function<void(std::string_view kind, int owned)> consumeMoney;
    // A save failed for the first time since the last success: tell the player.
    std::function<void(engine::sqlite::StoreFault)> saveFailed;
    // The current UTC time; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> utcNow;
};

}  // namespace og

#pragma once
// The game's plain callback types. Asynchronous operations (ads, sign-in, leaderboard)
// report through them later, on the main thread, and at most once.

#include <functional>

namespace og {

using VoidCallback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;

}  // namespace og

#pragma once
// The game scene's states.

#include <cstdint>
#include <string_view>

namespace og {

enum class GameStates : int32_t { None = 0, Idle = 1, TransToPlay = 2, Playing = 3, Pause = 4, Death = 5, Max = 6 };

// The enumerator's name ("Playing"); "Unknown" for a value outside the enumeration.
std::string_view ToString(GameStates state);

}  // namespace og

#pragma once
// The game-scene pages. Only Stage and Lobby are ever opened.

#include <string_view>

namespace og {

enum class GamePageType {
    Invalid = -1,
    Stage = 0,
    CollectionStage = 1,
    Lobby = 2,
    NormalBattle = 3,
    EliteBattle = 4,
    BossBattle = 5,
    Dungeon = 6,
    Relic = 7,
    Max = 8,
};

// The member's name; "Invalid" for any value outside Stage..Max.
constexpr std::string_view GamePageTypeName(GamePageType type) {
    constexpr std::string_view kNames[] = {"Stage",      "CollectionStage", "Lobby",   "NormalBattle", "EliteBattle",
                                           "BossBattle", "Dungeon",         "Relic",   "Max"};
    const int value = static_cast<int>(type);
    return value >= 0 && value <= static_cast<int>(GamePageType::Max) ? kNames[value] : "Invalid";
}

}  // namespace og

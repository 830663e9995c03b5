#pragma once
// The game-scene pages. Only Stage and Lobby are ever opened.

#include <string_view>

#include "engine/core/EnumNames.h"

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

inline constexpr engine::EnumName<GamePageType> kGamePageTypeNames[] = {
    {GamePageType::Stage, "Stage"},
    {GamePageType::CollectionStage, "CollectionStage"},
    {GamePageType::Lobby, "Lobby"},
    {GamePageType::NormalBattle, "NormalBattle"},
    {GamePageType::EliteBattle, "EliteBattle"},
    {GamePageType::BossBattle, "BossBattle"},
    {GamePageType::Dungeon, "Dungeon"},
    {GamePageType::Relic, "Relic"},
    {GamePageType::Max, "Max"},
};

// The member's name; "Invalid" for any value outside Stage..Max.
constexpr std::string_view GamePageTypeName(GamePageType type) {
    return engine::NameIn(kGamePageTypeNames, type, "Invalid");
}

}  // namespace og

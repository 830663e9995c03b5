#pragma once
// The game-scene pages. Only Stage and Lobby are ever opened.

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

}  // namespace og

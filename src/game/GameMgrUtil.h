#pragma once
// The one way to the game's context for code that no builder hands it to.

namespace og {

struct GameContext;
class GameInfo;

class GameMgrUtil {
public:
    // The game manager's context; none without a manager.
    static GameContext* context();
    // The player's records; none when the manager or its records are absent.
    static GameInfo* gameInfo();
};

}  // namespace og

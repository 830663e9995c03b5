#pragma once
// The short way to the player's records.

#include "game/GameMgr.h"

namespace og {

class GameMgrUtil {
public:
    // The game manager's records; none when the manager or its records are absent.
    static GameInfo* gameInfo() {
        GameMgr* mgr = GameMgr::Instance();
        return mgr ? mgr->gameInfo() : nullptr;
    }
};

}  // namespace og

/*
 * Holds nothing itself: both lookups go through the manager's current instance and pass its
 * absence on as null.
 */
#include "game/GameMgrUtil.h"

#include "game/GameMgr.h"
#include "state/GameInfo.h"

namespace og {

GameContext* GameMgrUtil::context() {
    GameMgr* mgr = GameMgr::Instance();
    return mgr ? &mgr->context() : nullptr;
}

GameInfo* GameMgrUtil::gameInfo() {
    const GameContext* ctx = context();
    return ctx ? ctx->records : nullptr;
}

}  // namespace og

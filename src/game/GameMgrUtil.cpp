#include "game/GameMgrUtil.h"
#include "state/GameInfo.h"

#include "game/GameMgr.h"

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

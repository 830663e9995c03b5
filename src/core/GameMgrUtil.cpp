/*
 * Reaches the game context through GameMgr; null when no manager is available.
 */
#include "core/GameMgrUtil.h"

#include "core/GameMgr.h"

namespace og {

GameContext* GameMgrUtil::context() {
    GameMgr* mgr = GameMgr::Instance();
    return mgr ? &mgr->context() : nullptr;
}

}  // namespace og

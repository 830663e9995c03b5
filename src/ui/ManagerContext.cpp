#include "ui/ManagerContext.h"

#include "game/GameContext.h"
#include "game/GameMgrUtil.h"
#include "state/GameInfo.h"

namespace og {

const PlayContext& ManagerContext() {
    const GameContext* context = GameMgrUtil::context();
    return context ? *context : PlayContext::None();
}

}  // namespace og

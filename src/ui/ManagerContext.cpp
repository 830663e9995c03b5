#include "ui/ManagerContext.h"

#include "core/GameMgrUtil.h"

namespace og {

const PlayContext& ManagerContext() {
    const GameContext* context = GameMgrUtil::context();
    return context ? *context : PlayContext::None();
}

}  // namespace og

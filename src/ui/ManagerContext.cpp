/*
 * Yields the manager's context or the shared empty one, so callers need no null check.
 */
#include "ui/ManagerContext.h"

#include "gameplay/PlayServices.h"

namespace og {

const PlayContext& ManagerContext() {
    const PlayServices* mgr = PlayServices::Find();
    return mgr ? mgr->playContext() : PlayContext::None();
}

}  // namespace og

#pragma once
// The game manager's context, for a UI piece the manager has not handed one (the pre-game
// root, a popup opened before the first scene change, a test's root): made with the
// manager on first use, as the pages have always reached it; an empty one when no manager can exist.

#include "gameplay/PlayContext.h"

namespace og {

const PlayContext& ManagerContext();

}  // namespace og

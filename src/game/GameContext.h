#pragma once
// The game's one context: the play field's parts (bus, records, tables, state machine, pool,
// sounds) with the popup manager and the floating-label pool. The game manager owns it and
// hands it, or the part a component needs, to what it sets up.

#include "engine/core/Object.h"
#include "gameplay/PlayContext.h"

namespace og {

class LabelEffectMgr;
class PopupManager;

struct GameContext : PlayContext {
    engine::Ref<PopupManager> popups;  // from the first scene change on
    LabelEffectMgr* labels = nullptr;
};

}  // namespace og

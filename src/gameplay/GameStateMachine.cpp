#include "gameplay/GameStateMachine.h"

namespace og {

void GameStateMachine::Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& /*gameScene*/) {
    _stateIdx = stateIdx;
    _mgr = &mgr;
}

}  // namespace og

#include "gameplay/GameStateMachine.h"

#include "gameplay/GameScene.h"

namespace og {

void GameStateMachine::Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) {
    _stateIdx = stateIdx;
    _mgr = &mgr;
    _field = gameScene.playField;
}

}  // namespace og

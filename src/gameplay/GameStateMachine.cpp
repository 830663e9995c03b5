/*
 * Gives a state its index, manager, play context and own copy of the scene's play field.
 */
#include "gameplay/GameStateMachine.h"

#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"

namespace og {

void GameStateMachine::Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) {
    _stateIdx = stateIdx;
    _mgr = &mgr;
    _context = &mgr.context();
    _field = gameScene.playField;
}

}  // namespace og

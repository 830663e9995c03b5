/*
 * Hides the joystick's canvas while play is held; Exit does not show it again, PlayingState does
 * so on entering. On the way out the joystick takes the dead zone anew if the player's sensitivity
 * differs from the one read in Init.
 */
#include "gameplay/PauseState.h"

#include "engine/core/SceneObject.h"
#include "gameplay/GameScene.h"
#include "gameplay/ShipJoystick.h"
#include "state/GameInfo.h"

namespace og {

OG_REGISTER_CLASS(PauseState);

void PauseState::Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) {
    GameStateMachine::Init(stateIdx, mgr, gameScene);
    if (const GameInfo* info = _context->records) _currSensitivity = info->etcInfo().SlideSensitivity();
}

void PauseState::Enter() {
    if (engine::SceneObject* canvas = _field.canvas.Get()) canvas->SetActive(false);
}

void PauseState::Exit() {
    const GameInfo* info = _context->records;
    if (!info || info->etcInfo().SlideSensitivity() == _currSensitivity) return;
    if (ShipJoystick* joystick = _field.joystick.Get()) joystick->SetDeadZone(info->etcInfo().DeadZone());
}

}  // namespace og

#pragma once
// Play is held: the joystick's canvas is hidden while the option popup is open.

#include "gameplay/GameStateMachine.h"

namespace og {

class PauseState final : public GameStateMachine {
public:
    void Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) override;
    void Enter() override;
    // A sensitivity changed in the option popup reaches the joystick.
    void Exit() override;

private:
    int _currSensitivity = 0;
};

}  // namespace og

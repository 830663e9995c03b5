#pragma once
// The lobby is shown: lobby framing, play field at rest.

#include "gameplay/GameStateMachine.h"
#include "gameplay/PlayField.h"

namespace og {

class IdleState final : public GameStateMachine {
public:
    void Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) override;
    void Enter() override;
    // A sensitivity changed in the lobby applies to the next play.
    void Exit() override;

private:
    PlayField _field;
};

}  // namespace og

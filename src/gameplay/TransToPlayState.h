#pragma once
// The camera moves from the lobby framing to the play framing; on arrival play begins.

#include "gameplay/GameStateMachine.h"
#include "engine/core/Object.h"

namespace og {

class CameraCtrl;

class TransToPlayState final : public GameStateMachine {
public:
    void Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) override;
    void Enter() override;
    void Exit() override;

private:
    engine::Ref<CameraCtrl> _camCtrl;
};

}  // namespace og

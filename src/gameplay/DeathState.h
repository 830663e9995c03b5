#pragma once
// The planet was destroyed: the play field is cleared and, two seconds on, the result
// popup offers a continue.

#include "gameplay/GameStateMachine.h"
#include "gameplay/PlayField.h"

namespace og {

class DeathState final : public GameStateMachine {
public:
    static constexpr float kGameOverDelay = 2.0f;  // seconds

    void Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) override;
    void Enter() override;
    void Update() override;

private:
    void GameOver();
    static void OnResultClosed(bool continueChosen);

    PlayField _field;
    float _timer = 0.0f;
    bool _called = false;
    int _prevMoney = 0;
};

}  // namespace og

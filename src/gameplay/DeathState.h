#pragma once
// The planet was destroyed: the play field is cleared and, two seconds on, the result
// popup offers a continue.

#include "gameplay/GameStateMachine.h"

namespace og {

class DeathState final : public GameStateMachine {
public:
    static constexpr float kGameOverDelay = 2.0f;  // seconds

    void Enter() override;
    void Update() override;

private:
    void GameOver();
    // kOk from the result popup: the player chose to continue. The states may be gone by
    // the time the video closes; the context is not.
    static void OnResultClosed(const PlayContext& context, bool continueChosen);

    double _timer = 0.0;  // summed in double: 120 float frames of 1/60 s fall short of 2 s
    bool _called = false;
    int _prevMoney = 0;
};

}  // namespace og

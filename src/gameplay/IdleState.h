#pragma once
// The lobby is shown: lobby framing, play field at rest.

#include "gameplay/GameStateMachine.h"

namespace og {

class IdleState final : public GameStateMachine {
public:
    void Enter() override;
    // A sensitivity changed in the lobby applies to the next play.
    void Exit() override;
};

}  // namespace og

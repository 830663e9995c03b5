#pragma once
// The camera moves from the lobby framing to the play framing; on arrival play begins.

#include "gameplay/GameStateMachine.h"

namespace og {

class TransToPlayState final : public GameStateMachine {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace og

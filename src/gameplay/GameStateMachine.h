#pragma once
// Base of the game states: each is made by its class name and told its index, its manager
// and the scene whose objects it works with.

#include "gameplay/GameStates.h"
#include "gameplay/PlayContext.h"
#include "gameplay/PlayField.h"
#include "util/CommonUtil.h"

namespace og {

class GameScene;
class GameStateMgr;

class GameStateMachine : public Creatable {
public:
    ~GameStateMachine() override = default;
    // Stores index and owner, the owner's context, and the scene's play field.
    virtual void Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene);
    // When the state becomes current; the manager already reports the old one as previous.
    virtual void Enter() {}
    // When another state (or this one again) takes over; the new one is already current.
    virtual void Exit() {}
    // Every frame while current.
    virtual void Update() {}
    GameStates GetStateIndex() const { return _stateIdx; }

protected:
    GameStateMgr* _mgr = nullptr;
    const PlayContext* _context = &PlayContext::None();
    GameStates _stateIdx = GameStates::None;
    PlayField _field;
};

}  // namespace og

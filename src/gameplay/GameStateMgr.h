#pragma once
// Holds one object per game state, switches between them and runs the current one.

#include <array>
#include <functional>
#include <memory>

#include "base/PopupData.h"
#include "base/PopupType.h"
#include "engine/core/Object.h"
#include "gameplay/GameStateMachine.h"
#include "gameplay/GameStates.h"

namespace og {

class Planet;
class Satellite;
struct PlayContext;

class GameStateMgr {
public:
    // How the states open a popup; the popups live in a layer above this one.
    using PopupOpener = std::function<int(PopupType, PopupBtType, PopupDataPtr, PopupResultCallback)>;

    // The states work with `context`, which outlives the manager and holds tables.
    explicit GameStateMgr(const PlayContext& context) : _context(context) {}

    // Makes the five states for `gameScene`, forgets the current and previous ones, and sets
    // up the ship holder and the planet of its play field.
    void Init(GameScene& gameScene);
    // Before a scene change: the states are dropped and the ship holder and the planet stop
    // listening.
    void Uninit();
    void Update();
    // Previous := current, current := `state`; then the old one's Exit and the new one's Enter.
    // Traces "state" {"from", "to"}.
    void SetState(GameStates state);
    bool IsCurrState(GameStates state) const { return _currState && _currState->GetStateIndex() == state; }
    bool IsPrevState(GameStates state) const { return _prevState && _prevState->GetStateIndex() == state; }
    GameStateMachine* currState() const { return _currState; }
    GameStateMachine* state(GameStates state) const;
    Satellite* satellite() const;
    void SetPopupOpener(PopupOpener opener) { _openPopup = std::move(opener); }
    // Opens a popup through the opener and returns its index; -1, calling nothing back, without one.
    int ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData, PopupResultCallback finishCb) const;
    const PlayContext& context() const { return _context; }

private:
    const PlayContext& _context;
    GameStateMachine* _currState = nullptr;
    GameStateMachine* _prevState = nullptr;
    std::array<std::unique_ptr<GameStateMachine>, static_cast<size_t>(GameStates::Max)> _states;
    engine::Ref<Satellite> _satellite;
    engine::Ref<Planet> _planet;
    PopupOpener _openPopup;
};

}  // namespace og

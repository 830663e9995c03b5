/*
 * Builds the five state objects by class name, keeps one of them current and passes it the frame
 * updates. Init has to run before SetState can find a state, and nothing is current until the
 * first SetState. The current and previous pointers only borrow from the array of states, so Init
 * and Uninit both clear them.
 */
#include "gameplay/GameStateMgr.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/trace/Trace.h"
#include "gameplay/GameScene.h"
#include "gameplay/Planet.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"

namespace og {

OG_LINK_CLASS(IdleState);
OG_LINK_CLASS(TransToPlayState);
OG_LINK_CLASS(PlayingState);
OG_LINK_CLASS(PauseState);
OG_LINK_CLASS(DeathState);

namespace {
constexpr engine::EnumName<GameStates> kStateNames[] = {
    {GameStates::None, "None"},       {GameStates::Idle, "Idle"},   {GameStates::TransToPlay, "TransToPlay"},
    {GameStates::Playing, "Playing"}, {GameStates::Pause, "Pause"}, {GameStates::Death, "Death"},
    {GameStates::Max, "Max"}};
}  // namespace

std::string_view ToString(GameStates state) { return engine::NameIn(kStateNames, state, "Unknown"); }

void GameStateMgr::Init(GameScene& gameScene) {
    // The enumerator's value is also the slot, 1 for Idle to 5 for Death; slot 0 stays null, so
    // None cannot be entered.
    for (int i = static_cast<int>(GameStates::Idle); i <= static_cast<int>(GameStates::Death); ++i) {
        const auto index = static_cast<GameStates>(i);
        // Idle gives "IdleState", so the name table and the class names have to agree.
        _states[i] = CommonUtil::CreateInstanceToString<GameStateMachine>(std::string(ToString(index)) + "State");
        if (_states[i]) _states[i]->Init(index, *this, gameScene);
    }
    _currState = nullptr;
    _prevState = nullptr;
    const PlayField& field = gameScene.playField;
    // Kept here so that Uninit can reach both without the scene.
    _satellite = field.satellite;
    _planet = field.planet;
    if (Satellite* satellite = field.satellite.Get()) satellite->Init(field.joystick.Get());
    if (Planet* planet = field.planet.Get()) planet->Init();
}

void GameStateMgr::Uninit() {
    if (Satellite* satellite = _satellite.Get()) satellite->Uninit();
    if (Planet* planet = _planet.Get()) planet->Uninit();
    _currState = nullptr;
    _prevState = nullptr;
    // Dropped after the two pointers into this array are cleared; the current state gets no Exit.
    for (auto& state : _states) state.reset();
}

void GameStateMgr::Update() {
    if (_currState) _currState->Update();
}

Satellite* GameStateMgr::satellite() const { return _satellite.Get(); }

GameStateMachine* GameStateMgr::state(GameStates state) const {
    // A negative value turns into a huge index and fails the bound check, as Max (6) does.
    const auto i = static_cast<size_t>(state);
    return i < _states.size() ? _states[i].get() : nullptr;
}

void GameStateMgr::SetState(GameStates state) {
    GameStateMachine* next = this->state(state);
    if (!next) {
        engine::Log::Error("There is no game state " + std::to_string(static_cast<int>(state)));
        return;
    }
    if (engine::Trace::enabled())  // its fields are built only for a trace
        engine::Trace::Emit("state", {{"from", ToString(_currState ? _currState->GetStateIndex() : GameStates::None)},
                                      {"to", ToString(state)}});
    // Setting the current state again runs Exit and Enter on the same object, which is then both
    // previous and current.
    _prevState = _currState;
    _currState = next;
    if (_prevState) _prevState->Exit();
    _currState->Enter();
}

int GameStateMgr::ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData,
                            PopupResultCallback finishCb) const {
    return _openPopup ? _openPopup(type, dialogType, std::move(popupData), std::move(finishCb)) : -1;
}

}  // namespace og

#pragma once
// Every kind of message the event bus carries. The numbers are stable: traces and tables
// refer to them, and unused kinds keep their slots.

#include <cstdint>
#include <string_view>

namespace og {

enum class GameEventType : int32_t {
    kInvalid = 0,
    kClickMainUiBackBtEvt = 1,
    UpdateUi = 2,
    UpdatePlanetHp = 3,
    TakeDamageToPlanet = 4,
    ActivateItem = 5,
    UseBomb = 6,
    GoToLobby = 7,
    Restart = 8,
    Continue = 9,
    PoolObject = 10,
    UpdateSpriteShipAndPlanet = 11,
    ActivatePauseBt = 12,
    DeactivatePauseBt = 13,
    RefreshEffectOnOff = 14,
    TutorialEvt = 15,
    SpawnEnemy = 16,
    TurorialEnd = 17,
    kUpdateMainPageUiEvt = 18,
    kClickMouseEvt = 19,
    kNotifyChangeGamePageTypeEvt = 20,
    kNotifyOpenPopupEvt = 21,
    kNotifyClosePopupEvt = 22,
    kPlatformLoginEvt = 23,
};

// The enumerator's name ("TakeDamageToPlanet"); "Unknown" for a value outside the enumeration.
std::string_view ToString(GameEventType type);

}  // namespace og

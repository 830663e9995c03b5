#include "base/GameEventType.h"

namespace og {

std::string_view ToString(GameEventType type) {
    switch (type) {
        case GameEventType::kInvalid:
            return "kInvalid";
        case GameEventType::kClickMainUiBackBtEvt:
            return "kClickMainUiBackBtEvt";
        case GameEventType::UpdateUi:
            return "UpdateUi";
        case GameEventType::UpdatePlanetHp:
            return "UpdatePlanetHp";
        case GameEventType::TakeDamageToPlanet:
            return "TakeDamageToPlanet";
        case GameEventType::ActivateItem:
            return "ActivateItem";
        case GameEventType::UseBomb:
            return "UseBomb";
        case GameEventType::GoToLobby:
            return "GoToLobby";
        case GameEventType::Restart:
            return "Restart";
        case GameEventType::Continue:
            return "Continue";
        case GameEventType::PoolObject:
            return "PoolObject";
        case GameEventType::UpdateSpriteShipAndPlanet:
            return "UpdateSpriteShipAndPlanet";
        case GameEventType::ActivatePauseBt:
            return "ActivatePauseBt";
        case GameEventType::DeactivatePauseBt:
            return "DeactivatePauseBt";
        case GameEventType::RefreshEffectOnOff:
            return "RefreshEffectOnOff";
        case GameEventType::TutorialEvt:
            return "TutorialEvt";
        case GameEventType::SpawnEnemy:
            return "SpawnEnemy";
        case GameEventType::TurorialEnd:
            return "TurorialEnd";
        case GameEventType::kUpdateMainPageUiEvt:
            return "kUpdateMainPageUiEvt";
        case GameEventType::kClickMouseEvt:
            return "kClickMouseEvt";
        case GameEventType::kNotifyChangeGamePageTypeEvt:
            return "kNotifyChangeGamePageTypeEvt";
        case GameEventType::kNotifyOpenPopupEvt:
            return "kNotifyOpenPopupEvt";
        case GameEventType::kNotifyClosePopupEvt:
            return "kNotifyClosePopupEvt";
        case GameEventType::kPlatformLoginEvt:
            return "kPlatformLoginEvt";
    }
    return "Unknown";
}

}  // namespace og

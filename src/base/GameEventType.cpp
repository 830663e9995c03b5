/*
 * Gives each event type its printable name by looking it up in one table. EventHandler uses the
 * name in its trace records and listener error logs, and EventMsg uses it to say which message a
 * failed read belongs to.
 */
#include "base/GameEventType.h"

#include "engine/core/EnumNames.h"

namespace og {

namespace {
// One row per enumerator, 0 to 23. A new enumerator needs a row here as well: nothing checks this
// at compile time, and without it the type prints as "Unknown" in traces and errors.
constexpr engine::EnumName<GameEventType> kNames[] = {
    {GameEventType::kInvalid, "kInvalid"},
    {GameEventType::kClickMainUiBackBtEvt, "kClickMainUiBackBtEvt"},
    {GameEventType::UpdateUi, "UpdateUi"},
    {GameEventType::UpdatePlanetHp, "UpdatePlanetHp"},
    {GameEventType::TakeDamageToPlanet, "TakeDamageToPlanet"},
    {GameEventType::ActivateItem, "ActivateItem"},
    {GameEventType::UseBomb, "UseBomb"},
    {GameEventType::GoToLobby, "GoToLobby"},
    {GameEventType::Restart, "Restart"},
    {GameEventType::Continue, "Continue"},
    {GameEventType::PoolObject, "PoolObject"},
    {GameEventType::UpdateSpriteShipAndPlanet, "UpdateSpriteShipAndPlanet"},
    {GameEventType::ActivatePauseBt, "ActivatePauseBt"},
    {GameEventType::DeactivatePauseBt, "DeactivatePauseBt"},
    {GameEventType::RefreshEffectOnOff, "RefreshEffectOnOff"},
    {GameEventType::TutorialEvt, "TutorialEvt"},
    {GameEventType::SpawnEnemy, "SpawnEnemy"},
    {GameEventType::TurorialEnd, "TurorialEnd"},
    {GameEventType::kUpdateMainPageUiEvt, "kUpdateMainPageUiEvt"},
    {GameEventType::kClickMouseEvt, "kClickMouseEvt"},
    {GameEventType::kNotifyChangeGamePageTypeEvt, "kNotifyChangeGamePageTypeEvt"},
    {GameEventType::kNotifyOpenPopupEvt, "kNotifyOpenPopupEvt"},
    {GameEventType::kNotifyClosePopupEvt, "kNotifyClosePopupEvt"},
    {GameEventType::kPlatformLoginEvt, "kPlatformLoginEvt"},
};
}  // namespace

std::string_view ToString(GameEventType type) { return engine::NameIn(kNames, type, "Unknown"); }

}  // namespace og

/*
 * Reacts to two game events and two buttons on the page. UpdateUi and the broken-planet button
 * both end in Refresh, while UpdatePlanetHp replays the scale pulse of the item counter.
 * Registering and unregistering pass the same delegate and event list and differ in the last flag
 * alone, so they must change together.
 */
#include "ui/pages/CollectionStageUi.h"

#include "services/SoundMgr.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
constexpr auto kEvents = {GameEventType::UpdatePlanetHp, GameEventType::UpdateUi};
}  // namespace

void CollectionStageUi::OpenUi() {
    MainPanelUi::OpenUi();
    if (engine::SceneObject* broken = _brokenBgSp.Get()) broken->SetActive(false);
}

void CollectionStageUi::RegisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&CollectionStageUi::HandleEventType>(this), kEvents, true);
}

void CollectionStageUi::UnregisterEventListener() {
    context().Listen(EventHandleDelegate::Bind<&CollectionStageUi::HandleEventType>(this), kEvents, false);
}

void CollectionStageUi::HandleEventType(const EventMsg& eventMsg) {
    switch (eventMsg._evtType) {
        case GameEventType::UpdateUi:
            Refresh();
            break;
        case GameEventType::UpdatePlanetHp:
            if (engine::TweenScale* pulse = _itemCountTw.Get()) {
                // Starts again from the enlarged end, even if the last pulse is still running.
                pulse->ResetToBeginning();
                pulse->PlayForward();
            }
            break;
        default:
            break;
    }
}

void CollectionStageUi::OnClickBrokenBt() {
    SoundMgr::PlayClickSound();
    Refresh();
}

void CollectionStageUi::OnClickPauseBt() {
    SoundMgr::PlayClickSound();
    CommonUtil::ShowPopup(PopupType::OptionPopup, PopupBtType::kOk, nullptr, nullptr);
}

}  // namespace og

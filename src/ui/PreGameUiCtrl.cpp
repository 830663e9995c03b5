/*
 * Drives the pre-game pages. Start gives each page this controller before the first one is
 * entered, which the login page relies on: on entry it asks that owner for the game scene.
 */
#include "ui/PreGameUiCtrl.h"

#include "core/ConstHelper.h"
#include "core/GameMgr.h"

namespace og {

void PreGameUiCtrl::Start() {
    for (auto& [type, page] : _pregamePageDict)
        if (page) page->Init(*this);
    MoveNextPageUi();
}

void PreGameUiCtrl::Update() {
    if (PregamePageUi* page = _curActivePageUi.Get()) page->UpdateCustom();
}

void PreGameUiCtrl::MoveNextPageUi(PageUiType next) {
    const auto found = _pregamePageDict.find(next);
    // The old page leaves before the new one becomes current, so asking for the current page
    // leaves and re-enters it.
    if (PregamePageUi* current = _curActivePageUi.Get()) current->LeavePage();
    _curActivePageUi = found != _pregamePageDict.end() ? found->second.Get() : nullptr;
    if (PregamePageUi* page = _curActivePageUi.Get()) page->EnterPage();
}

void PreGameUiCtrl::GoToInGame(bool /*newGame*/) {
    if (GameMgr* mgr = GameMgr::Instance()) mgr->MoveScene(ConstHelper::kGameScene, false);
}

void LoginPageUi::EnterPage() {
    PregamePageUi::EnterPage();
    FinishLoad();
}

void LoginPageUi::FinishLoad() {
    if (_owner) _owner->GoToInGame(false);
}

}  // namespace og

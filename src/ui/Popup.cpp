/*
 * Carries a dialog from Show through its first setup to its close. A Show that comes before Start
 * only stores its arguments and subscribes, leaving the setup to Start; a later Show sets up at
 * once. Closing runs through ProcHide, which hides the object and then reports to the manager.
 */
#include "ui/Popup.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "ui/ManagerContext.h"
#include "ui/PopupManager.h"

namespace og {

const PlayContext& Popup::context() const { return _context ? *_context : ManagerContext(); }

void Popup::Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr /*popupData*/,
                 ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    _dialogType = dialogType;
    _baseDepth = baseDepth;
    _popupIdx = popupIdx;
    _myPopupCnt = myPopupCnt;
    _managerFinishCb = std::move(finishCb);
    // Only stored here: the manager fetches it through CloseFinishCb and runs it after the popup
    // is unlisted.
    _popupCloseFinishCb = std::move(closeFinishCb);
    if (_isInitialized) SetupDialog();
    RegisterEventListener();
}

void Popup::Start() {
    SetupDialog();
    // Set after the setup, so an overriding SetupDialog can still recognise its first run by
    // isInitialized being false.
    _isInitialized = true;
}

void Popup::SetupDialog() {
    engine::Panel* main = _mainPanel.Get();
    if (main) main->SetDepth(_baseDepth);
    std::vector<engine::Panel*> panels;
    gameObject().GetComponentsInChildren<engine::Panel>(panels);
    // With a base depth of 200 the main panel gets 200 and the others 201. The main panel is
    // recognised by name, and without one every panel gets 201.
    for (engine::Panel* panel : panels)
        if (!main || panel->gameObject().name() != main->gameObject().name()) panel->SetDepth(_baseDepth + 1);
    gameObject().SetActive(true);
}

void Popup::Hide() {
    UnregisterEventListener();
    gameObject().SetActive(false);
}

void Popup::Update() {
    if (runtime().input().GetKeyUp(engine::Key::Escape)) OnClickBackBt();
}

void Popup::CancelUnlessOthersListed() {
    const PopupManager* popups = PopupManager::Instance();
    // The popup is itself listed, so its own index is excluded; otherwise it would block its own
    // closing.
    if (popups && popups->ExistPopup(_popupIdx)) return;
    ProcHide(BtResultType::kCancel);
}

void Popup::ProcHide(BtResultType btResultType, PopupDataPtr closeData) {
    Hide();
    // Stays last, because the manager's handler requests the destruction of this object.
    if (_managerFinishCb) _managerFinishCb(_popupIdx, btResultType, std::move(closeData));
}

}  // namespace og

/*
 * Gives a scene's UI root its camera, its play context and the exit question. Awake takes the
 * camera from the UI root set by the template; without one the handle stays empty and world points
 * come back unmapped.
 */
#include "ui/UiRootCtrl.h"

#include "base/Callbacks.h"
#include "effects/WorldToUiPoint.h"
#include "engine/runtime/Runtime.h"
#include "ui/CaptionIds.h"
#include "ui/ManagerContext.h"
#include "ui/PopupManager.h"
#include "util/CommonUtil.h"

namespace og {

const PlayContext& UiRootCtrl::context() const { return _context ? *_context : ManagerContext(); }

void UiRootCtrl::Awake() {
    if (engine::UiRoot* root = _uiRoot.Get()) _uiCam = &root->camera();
}

engine::Vec3 UiRootCtrl::WorldToUiPoint(engine::Vec3 worldPoint) const {
    const engine::UiCamera* uiCam = _uiCam.Get();
    // The og:: is needed: the member of the same name hides the free function.
    return uiCam ? og::WorldToUiPoint(*uiCam, worldPoint) : worldPoint;
}

bool UiRootCtrl::BackKeyForRoot() const {
    if (!runtime().input().GetKeyUp(engine::Key::Escape)) return false;
    const PopupManager* popups = PopupManager::Instance();
    // Having no popup manager counts as having no popup open.
    return !(popups && popups->ExistPopup());
}

void UiRootCtrl::AskExit(std::function<void(BtResultType)> declined) {
    PopupManager* popups = PopupManager::Instance();
    // Without a popup manager no question appears, and `declined` is not called either.
    if (!popups) return;
    // The callback is moved into the handler, as the answer may come after this function has
    // returned; it may be empty.
    popups->ShowMsgPopup(PopupBtType::kOkCancel, CaptionId::kConfirmExit, "",
                         [declined = std::move(declined)](BtResultType result, PopupDataPtr) {
                             if (result == BtResultType::kOk) {
                                 CommonUtil::Exit();
                             } else if (declined) {
                                 declined(result);
                             }
                         });
}

}  // namespace og

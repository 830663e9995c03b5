#include "ui/UiRootCtrl.h"

#include <cmath>

#include "core/Callbacks.h"
#include "engine/core/Runtime.h"
#include "ui/CaptionIds.h"
#include "ui/PopupManager.h"
#include "util/CommonUtil.h"

namespace og {

void UiRootCtrl::Awake() {
    _mainCam = engine::Camera::main();
    if (engine::UiRoot* root = _uiRoot.Get()) _uiCam = &root->camera();
}

engine::Vec3 UiRootCtrl::WorldToUiPoint(engine::Vec3 worldPoint) const {
    const engine::Camera* mainCam = _mainCam.Get();
    const engine::UiCamera* uiCam = _uiCam.Get();
    if (!mainCam || !uiCam) return worldPoint;
    const engine::Vec3 v = mainCam->WorldToViewportPoint(worldPoint);
    const engine::Vec3 p = uiCam->ViewportToWorldPoint({v.x, v.y, 0.0f});
    return {p.x * (1.0f - std::abs(_camResolutionAdd.x)), p.y * (1.0f - std::abs(_camResolutionAdd.y)), p.z};
}

bool UiRootCtrl::BackKeyForRoot() const {
    if (!runtime().input().GetKeyUp(engine::Key::Escape)) return false;
    const PopupManager* popups = PopupManager::Instance();
    return !(popups && popups->ExistPopup());
}

void UiRootCtrl::AskExit(std::function<void(BtResultType)> declined) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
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

/*
 * Stateless helpers through which UI code handles scene objects and reaches the popup manager. The
 * popup calls only forward to the manager singleton, so its rules for indices and callbacks apply
 * to them as well.
 */
#include <vector>

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTexture.h"
#include "ui/PopupManager.h"
#include "util/CommonUtil.h"

namespace og {

engine::UiRoot* CommonUtil::GetUiRoot() {
    for (engine::UiRoot* root : engine::UiRoot::Enabled())
        if (root->gameObject().name() == "UI Root") return root;
    return nullptr;
}

void CommonUtil::AddGridChild(engine::SceneObject& child, engine::Grid& parent) {
    // Parented first, because the position and scale set next are relative to the new parent.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({});
    child.transform().SetLocalScale(engine::Vec3::One());
}

void CommonUtil::RemoveGridChild(engine::Grid& parent) {
    // A copy, since detaching a child changes the grid's own list while the loops run. Detaching
    // also empties the grid at once, without relying on when the destruction takes effect.
    const std::vector<engine::Transform*> children = parent.transform().children();
    for (engine::Transform* child : children) ResourceMgr::DestroyGameObj(child->gameObject(), 0.0f);
    for (engine::Transform* child : children) child->SetParent(nullptr, false);
}

void CommonUtil::ResetDragPanelPosition(engine::Panel& dragPanel) {
    dragPanel.transform().SetLocalPosition({});
    // The position and the clip offset go back to zero together; resetting one alone would leave
    // the clip window shifted against the content.
    dragPanel.SetClipOffset({0.0f, 0.0f});
}

void CommonUtil::LoadImg(engine::UiTexture& target, std::string_view path) {
    // The path is compared with the object's name, not with the texture it currently shows.
    if (target.gameObject().name() == path) return;
    const bool isImage = engine::Resources::Find(path, {".png", ".svg"}).has_value();
    // A path with no .png or .svg behind it sets an empty texture name instead of leaving the
    // previous picture in place.
    target.SetMainTexture(isImage ? std::string(path) : std::string());
}

int CommonUtil::ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData,
                          PopupResultCallback finishCb) {
    PopupManager* popups = PopupManager::Instance();
    // Without a manager the result is -1, the same value a failed open gives, and finishCb is
    // never called.
    return popups ? popups->ShowPopup(type, dialogType, std::move(popupData), std::move(finishCb)) : -1;
}

int CommonUtil::ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string_view titleCapt,
                             PopupResultCallback finishCb) {
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->ShowMsgPopup(dialogType, captId, titleCapt, std::move(finishCb)) : -1;
}

}  // namespace og

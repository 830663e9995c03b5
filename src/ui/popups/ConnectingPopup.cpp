/*
 * Adds a second caption to the plain message box: Build reuses the base frame and hangs the extra
 * label under it, SetupDialog fills both texts, and SetActiveSubMsg shows or hides the extra one.
 */
#include "ui/popups/ConnectingPopup.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr float kSubMsgY = -150.0f;
constexpr float kSubMsgWidth = 800.0f;
constexpr float kSubMsgFontSize = 38.0f;
}  // namespace

engine::SceneObject& ConnectingPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("ConnectingPopup");
    auto& popup = root.AddComponent<ConnectingPopup>();
    engine::SceneObject& frame = BuildFrame(rt, root, popup);
    popup._subMsgLb = &UiLayout::Text(rt, frame, "SubMsgLb", kSubMsgWidth, kSubMsgFontSize, {0, kSubMsgY});
    popup._subMsgLb->SetDepth(2);
    return root;
}

void ConnectingPopup::SetupDialog() {
    MsgPopup::SetupDialog();
    if (engine::Label* sub = _subMsgLb.Get()) sub->SetText(ResourceMgr::GetCapt(CaptionId::kConnectingByDelayServer));
}

void ConnectingPopup::SetActiveSubMsg(bool active, const std::string& testMsg) {
    if (engine::Label* sub = _subMsgLb.Get()) sub->gameObject().SetActive(active);
    // Starts from the record's text, not the label's, so repeated calls replace the added line
    // instead of stacking it. An empty testMsg leaves the text as it is.
    if (!testMsg.empty()) ChangeMsg((record() ? record()->_content : std::string()) + "\n" + testMsg);
}

}  // namespace og

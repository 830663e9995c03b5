/*
 * Shows a text for as long as its scale tween runs. Build ties the tween's end to OnFinishedTween,
 * Show keeps the record, and SetupDialog sets the text, fits the backdrop to it and restarts the
 * tween from the record's scale towards 1.
 */
#include "ui/popups/MsgEffectPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr float kTextWidth = 860.0f;
constexpr float kPadding = 80.0f;
constexpr float kBackHeight = 180.0f;
constexpr float kTweenSeconds = 0.6f;
}  // namespace

engine::SceneObject& MsgEffectPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("MsgEffectPopup");
    auto& popup = root.AddComponent<MsgEffectPopup>();
    popup.SetMainPanel(root.AddComponent<engine::Panel>());
    engine::SceneObject& content = UiLayout::Node(rt, root, "Content");
    popup._contentSp = &UiLayout::Sprite(rt, content, "ContentSp", "panel", {kTextWidth, kBackHeight});
    popup._contentLb = &UiLayout::Text(rt, content, "ContentLb", kTextWidth - kPadding, UiLayout::kTitleFontSize);
    popup._contentLb->SetDepth(1);
    auto& tween = content.AddComponent<engine::TweenScale>();
    tween.SetTo(engine::Vec3::One());
    tween.SetDuration(kTweenSeconds);
    tween.onFinished.Add([&popup] { popup.OnFinishedTween(); });
    popup._tw = &tween;
    return root;
}

void MsgEffectPopup::Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
                          ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    // The cast has to precede the move of popupData below; another record type leaves null and so
    // an empty text.
    _popupData = std::dynamic_pointer_cast<const MsgEffectPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, std::move(popupData), std::move(finishCb),
                std::move(closeFinishCb));
}

void MsgEffectPopup::SetupDialog() {
    Popup::SetupDialog();
    engine::Label* label = _contentLb.Get();
    if (label) label->SetText(_popupData ? _popupData->_content : std::string());
    // Done after SetText because the printed size depends on the text: 400 printed gives a
    // backdrop of 480.
    if (engine::UiSprite* back = _contentSp.Get(); back && label) back->SetWidth(label->printedSize().x + kPadding);
    if (engine::TweenScale* tween = _tw.Get()) {
        const float scale = _popupData ? _popupData->_scale : 1.0f;
        tween->SetFrom({scale, scale, scale});
        // An earlier show may have left the tween at its end. SetFrom comes first, so the rewind
        // starts from this record's scale.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void MsgEffectPopup::OnClickBackBt() {
    // A missing record blocks the back key too, the reverse of MsgPopup, where it lets the key
    // cancel.
    if (_popupData && !_popupData->_disableBackBt) ProcHide(BtResultType::kCancel);
}

void MsgEffectPopup::OnFinishedTween() { ProcHide(BtResultType::kOk); }

}  // namespace og

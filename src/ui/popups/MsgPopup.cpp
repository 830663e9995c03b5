/*
 * Provides the message box that other popups can build on. BuildFrame creates both button rows
 * once and wires them to the click handlers; Show keeps the typed record, and SetupDialog then
 * fills the texts and picks the row for the dialog type. Buttons and back key all end in ProcHide,
 * which carries the result.
 */
#include "ui/popups/MsgPopup.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr engine::Vec2 kFrameSize{920.0f, 680.0f};
constexpr float kTextWidth = 800.0f;
constexpr float kTitleY = 250.0f;
constexpr float kContentY = 70.0f;
constexpr float kButtonRowY = -220.0f;
constexpr float kPairOffsetX = 205.0f;

void SetCaption(engine::Ref<engine::Label>& label, std::string_view captId) {
    if (engine::Label* lb = label.Get()) lb->SetText(ResourceMgr::GetCapt(captId));
}
void SetActive(engine::Ref<engine::SceneObject>& row, bool active) {
    if (engine::SceneObject* object = row.Get()) object->SetActive(active);
}
}  // namespace

engine::SceneObject& MsgPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("MsgPopup");
    BuildFrame(rt, root, root.AddComponent<MsgPopup>());
    return root;
}

// Takes the popup as a parameter so that a derived template can add its own component to root
// first. The returned frame is where it hangs its extra parts.
engine::SceneObject& MsgPopup::BuildFrame(engine::Runtime& rt, engine::SceneObject& root, MsgPopup& popup) {
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);

    popup._titleLb = &UiLayout::Text(rt, frame, "TitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, kTitleY});
    popup._contentLb = &UiLayout::Text(rt, frame, "ContentLb", kTextWidth, UiLayout::kBodyFontSize, {0, kContentY});
    for (auto* label : {popup._titleLb.Get(), popup._contentLb.Get()}) label->SetDepth(2);

    engine::SceneObject& okUi = UiLayout::Node(rt, frame, "OkUi", {0, kButtonRowY});
    popup._okUi = &okUi;
    // The handlers hold a plain reference to the popup. It is a component of root, above the
    // buttons in the same tree.
    popup._okLb = &UiLayout::Button(rt, okUi, "OkBt", {}, [&popup] { popup.OnClickOk(); }).label;

    // Shares its position with the single OK row, so the two must not be active together.
    engine::SceneObject& pairUi = UiLayout::Node(rt, frame, "OkCancelUi", {0, kButtonRowY});
    popup._okCancelUi = &pairUi;
    // Index 0 is OK on the left and index 1 is Cancel on the right; SetupDialog relies on this
    // order for the captions.
    popup._okCancelLb[0] =
        &UiLayout::Button(rt, pairUi, "OkBt", {-kPairOffsetX, 0}, [&popup] { popup.OnClickOk(); }).label;
    popup._okCancelLb[1] =
        &UiLayout::Button(rt, pairUi, "CancelBt", {kPairOffsetX, 0}, [&popup] { popup.OnClickCancel(); }).label;
    return frame;
}

void MsgPopup::Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
                    ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    // Read before popupData is moved on; afterwards record() serves the other methods and may
    // return null.
    _msgPopupData = std::dynamic_pointer_cast<const MsgPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, std::move(popupData), std::move(finishCb),
                std::move(closeFinishCb));
}

void MsgPopup::SetupDialog() {
    Popup::SetupDialog();
    const MsgPopupData* data = record();
    // Also runs without a record, which clears the text left by an earlier show.
    ChangeMsg(data ? data->_content : std::string());
    if (engine::Label* title = _titleLb.Get()) {
        const bool hasTitle = data && !data->_titleCapt.empty();
        // Set both ways, because a popup shown again may have had its title hidden the last time.
        title->gameObject().SetActive(hasTitle);
        if (hasTitle) title->SetText(ResourceMgr::GetCapt(data->_titleCapt));
    }
    // Each valid type sets both rows, since an earlier show may have left the other one active.
    // The invalid type leaves them as they were.
    switch (_dialogType) {
        case PopupBtType::kOkCancel:
            SetActive(_okUi, false);
            SetActive(_okCancelUi, true);
            SetCaption(_okCancelLb[0], CaptionId::kOk);
            SetCaption(_okCancelLb[1], CaptionId::kCancel);
            break;
        case PopupBtType::kOk:
            SetActive(_okCancelUi, false);
            SetActive(_okUi, true);
            SetCaption(_okLb, CaptionId::kOk);
            break;
        case PopupBtType::kNoBtn:
            SetActive(_okUi, false);
            SetActive(_okCancelUi, false);
            break;
        case PopupBtType::kInvalidDialogType:
            break;
    }
}

// Changes the label and not the record, so the next SetupDialog brings the record's text back.
void MsgPopup::ChangeMsg(const std::string& msg) {
    if (engine::Label* content = _contentLb.Get()) content->SetText(msg);
}

void MsgPopup::OnClickBackBt() {
    const MsgPopupData* data = record();
    // Only a record can block the key; with none the popup cancels.
    if (data && data->_disableBackBt) return;
    ProcHide(BtResultType::kCancel);
}

void MsgPopup::OnClickOk() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

// Gives the same result as the back key, but _disableBackBt does not hold it back.
void MsgPopup::OnClickCancel() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kCancel);
}

}  // namespace og

/*
 * Builds the pause popup on the shared settings frame, with a row of three buttons and a close
 * corner. Restart and home both go through LeaveStage, which closes the popup, has the battle
 * record process the play count and time, and posts the chosen event from its callback. Resume
 * closes without posting an event.
 */
#include "ui/popups/OptionPopup.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"
#include "ui/widgets/SettingWidgets.h"

namespace og {

namespace {
constexpr float kFrameHeight = 980.0f;
constexpr engine::Vec2 kRowButton{270.0f, 140.0f};
// Smaller than other buttons' captions: the longest Korean one keeps a margin in 270.
constexpr float kRowCaptionSize = 40.0f;
constexpr float kRowSpacing = 290.0f;
}  // namespace

engine::SceneObject& OptionPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("OptionPopup");
    auto& popup = root.AddComponent<OptionPopup>();
    engine::SceneObject& frame = BuildFrame(rt, root, popup, kFrameHeight);
    // Each row pairs a button with its caption and handler; the order here is the order from left
    // to right.
    const struct {
        const char* name;
        std::string_view captId;
        void (OptionPopup::*onClick)();
    } row[] = {
        {"RestartBt", CaptionId::kRestart, &OptionPopup::OnClickRestartBt},
        {"HomeBt", CaptionId::kHome, &OptionPopup::OnClickHomeBt},
        {"PlayBt", CaptionId::kResume, &OptionPopup::OnClickPlayBt},
    };
    // The three centres fall at -290, 0 and 290. With buttons 270 wide that leaves a gap of 20
    // between neighbours.
    float x = -kRowSpacing;
    for (const auto& bt : row) {
        // The handler pointer is copied into the lambda because bt belongs to the loop and is gone
        // by the time of a click.
        auto made = UiLayout::Button(
            rt, frame, bt.name, {x, kButtonRowY}, [&popup, onClick = bt.onClick] { (popup.*onClick)(); }, kRowButton);
        made.label.SetText(ResourceMgr::GetCapt(bt.captId));
        made.label.SetFontSize(kRowCaptionSize);
        x += kRowSpacing;
    }
    SettingWidgets::IconButton(rt, frame, "CloseBt", "icon_close", CloseCorner(kFrameHeight),
                               [&popup] { popup.OnClickCloseBt(); });
    return root;
}

std::string_view OptionPopup::TitleCaption() const { return CaptionId::kPause; }

void OptionPopup::LeaveStage(GameEventType then) {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
    GameInfo* info = context().records;
    // Without records the popup is already closed and no event follows.
    if (!info) return;
    // The context outlives the popup, which is gone when an interstitial ends.
    info->battleInfo().ProcessPlayCountAndTime([then, context = &context()] { context->Post(EventMsg(then)); });
}

void OptionPopup::OnClickRestartBt() { LeaveStage(GameEventType::Restart); }

void OptionPopup::OnClickHomeBt() { LeaveStage(GameEventType::GoToLobby); }

void OptionPopup::OnClickPlayBt() {
    SoundMgr::PlayClickSound();
    // Resuming reports kCancel, which sets it apart from the kOk of leaving the stage.
    ProcHide(BtResultType::kCancel);
}

}  // namespace og

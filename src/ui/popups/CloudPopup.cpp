/*
 * Builds the cloud save popup and carries out its save and load actions. Build creates the two
 * panels and wires their buttons, SetupDialog fills the captions, and UpdateUi reads the stored
 * copy to decide what is shown and which buttons respond. Saving writes the current records and
 * then updates the popup again. Loading goes through a confirming message popup to RestoreCopy,
 * which replaces the records and reloads the game scene only if the restore succeeded.
 */
#include "ui/popups/CloudPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ConstHelper.h"
#include "data/ResourceMgr.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "services/CloudSaveSlot.h"
#include "services/GameServices.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/PopupManager.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr engine::Vec2 kFrameSize{920.0f, 1100.0f};
constexpr float kTextWidth = 760.0f;
constexpr float kTitleY = 460.0f;
constexpr float kCloudY = 220.0f;   // the cloud panel's centre
constexpr float kLocalY = -160.0f;  // the device panel's centre
constexpr float kHeaderY = 120.0f;  // a panel's title, above its centre
constexpr float kLineY = 80.0f;     // each detail line below the one before
constexpr float kPanelButtonY = -90.0f;
constexpr float kOkY = -440.0f;

// A label that is not set is skipped, so a template lacking one still opens.
void SetCaption(engine::Ref<engine::Label>& label, std::string_view captId) {
    if (engine::Label* lb = label.Get()) lb->SetText(ResourceMgr::GetCapt(captId));
}

// A panel's title, its detail lines (named in `lines`, from the top) and its button.
struct PanelParts {
    engine::Label* title;
    std::vector<engine::Label*> lines;
    UiLayout::CaptionButton button;
};
// The title and the button hang under `frame` and only the detail lines under `details`, so hiding
// `details` leaves the title and the button on screen. With `y` 220 the title sits at 340, the
// first line at 260, a second one would be at 180, and the button is at 130.
PanelParts BuildPanel(engine::Runtime& rt, engine::SceneObject& details, engine::SceneObject& frame, float y,
                      const std::string& prefix, std::initializer_list<const char*> lines, std::string buttonName,
                      std::function<void()> onClick) {
    PanelParts panel{
        &UiLayout::Text(rt, frame, prefix + "TitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, y + kHeaderY}),
        {},
        UiLayout::Button(rt, frame, std::move(buttonName), {0, y + kPanelButtonY}, std::move(onClick))};
    panel.title->SetDepth(2);
    float lineY = y + kHeaderY - kLineY;
    for (const char* line : lines) {
        engine::Label& label =
            UiLayout::Text(rt, details, prefix + line, kTextWidth, UiLayout::kBodyFontSize, {0, lineY});
        label.SetDepth(2);
        panel.lines.push_back(&label);
        lineY -= kLineY;
    }
    return panel;
}
}  // namespace

engine::SceneObject& CloudPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("CloudPopup");
    auto& popup = root.AddComponent<CloudPopup>();
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);
    popup._titleLb = &UiLayout::Text(rt, frame, "TitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, kTitleY});
    popup._titleLb->SetDepth(2);

    engine::SceneObject& cloudUi = UiLayout::Node(rt, frame, "CloudUi");
    popup._cloudUi = &cloudUi;
    PanelParts cloud =
        BuildPanel(rt, cloudUi, frame, kCloudY, "Cloud", {"TimeLb"}, "LoadBt", [&popup] { popup.OnClickLoadBt(); });
    popup._cloudTitleLb = cloud.title;
    // `lines` holds one label for each name given to BuildPanel, in the same order; index 0 is
    // valid because one name is passed.
    popup._cloudTimeLb = cloud.lines[0];
    popup._loadBt = &cloud.button.button;
    popup._loadBtLb = &cloud.button.label;

    engine::SceneObject& localUi = UiLayout::Node(rt, frame, "LocalUi");
    PanelParts local = BuildPanel(rt, localUi, frame, kLocalY, "Local", {"CommanderLb"}, "SaveBt",
                                  [&popup] { popup.OnClickSaveBt(); });
    popup._localTitleLb = local.title;
    popup._localCommanderLb = local.lines[0];
    popup._saveBt = &local.button.button;
    popup._saveBtLb = &local.button.label;

    auto ok = UiLayout::Button(rt, frame, "OkBt", {0, kOkY}, [&popup] { popup.OnClickOkBt(); });
    // This caption is set once at building, whereas SetupDialog sets the others each time it runs.
    ok.label.SetText(ResourceMgr::GetCapt(CaptionId::kOk));
    return root;
}

void CloudPopup::SetupDialog() {
    Popup::SetupDialog();
    SetCaption(_titleLb, CaptionId::kCloud);
    SetCaption(_cloudTitleLb, CaptionId::kCloudSavedData);
    SetCaption(_loadBtLb, CaptionId::kCloudLoad);
    SetCaption(_localTitleLb, CaptionId::kCloudLocalData);
    SetCaption(_saveBtLb, CaptionId::kCloudSave);
    UpdateUi();
}

void CloudPopup::UpdateUi() {
    if (engine::Label* commander = _localCommanderLb.Get()) commander->SetText({});
    std::optional<CloudSaveSlot::Copy> copy;
    // A copy that cannot be read is logged and then treated like no copy: `copy` stays empty, so
    // the time is hidden and cleared and loading is disabled.
    try {
        copy = CloudSaveSlot::Load();
    } catch (const engine::PreferenceStoreError& e) {
        engine::Log::Error(std::string("The cloud copy cannot be read: ") + e.what());
    }
    if (engine::SceneObject* cloudUi = _cloudUi.Get()) cloudUi->SetActive(copy.has_value());
    if (engine::Label* time = _cloudTimeLb.Get()) time->SetText(copy ? CloudSaveSlot::FormatTime(copy->savedAt) : "");
    if (engine::Button* load = _loadBt.Get()) load->SetInteractable(copy.has_value());
    // Saving needs records to write, whether or not a copy exists yet.
    if (engine::Button* save = _saveBt.Get()) save->SetInteractable(context().records != nullptr);
}

void CloudPopup::OnClickSaveBt() {
    SoundMgr::PlayClickSound();
    const GameInfo* info = context().records;
    if (!info) return;
    try {
        CloudSaveSlot::Save(*info);
    } catch (const engine::PreferenceStoreError& e) {
        engine::Log::Error(std::string("The cloud copy was not saved: ") + e.what());
    }
    // Runs after a failed save too, so the popup shows what the store really holds and not what
    // was meant to be saved.
    UpdateUi();
}

void CloudPopup::OnClickLoadBt() {
    SoundMgr::PlayClickSound();
    // Without a popup manager the question cannot be asked, so nothing is loaded. The callback
    // captures nothing and RestoreCopy is static, so the answer can be handled even if this popup
    // is gone by then.
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowMsgPopup(PopupBtType::kOkCancel, CaptionId::kCloudLoadConfirm, {},
                             [](BtResultType result, PopupDataPtr) {
                                 if (result == BtResultType::kOk) RestoreCopy();
                             });
}

void CloudPopup::RestoreCopy() {
    // A static method has no popup context to use, so the records come from the game services.
    GameServices* mgr = GameServices::Find();
    GameInfo* info = mgr ? mgr->gameInfo() : nullptr;
    if (!info || !mgr) return;
    try {
        // A false result ends here quietly, with neither a message nor a scene change; only an
        // exception leads to the failure popup.
        if (!CloudSaveSlot::Restore(*info)) return;
    } catch (const std::runtime_error& e) {  // an unreadable copy, or a store failure
        engine::Log::Error(std::string("The cloud copy was not loaded: ") + e.what());
        if (PopupManager* popups = PopupManager::Instance())
            popups->ShowMsgPopup(PopupBtType::kOk, CaptionId::kCloudLoadFailed, {}, nullptr);
        return;
    }
    // Reached only after a successful restore. Both failure paths return earlier, so the player
    // stays in the running scene when nothing was loaded.
    mgr->MoveScene(ConstHelper::kGameScene, false);
}

void CloudPopup::OnClickOkBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

}  // namespace og

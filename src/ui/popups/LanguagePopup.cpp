/*
 * Lets the player pick a caption language or go back to the settings. The language buttons meet in
 * ChooseLanguage, which stores the choice and reloads the scene without hiding the popup itself.
 * The two ways back hide it first and then open the settings popup that fits the current game
 * state. SetupDialog derives each caption from the label's index, so a button has to be stored at
 * its LangType value.
 */
#include "ui/popups/LanguagePopup.h"

#include <string>

#include "base/ConstHelper.h"
#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "gameplay/PlayContext.h"
#include "gameplay/PlayServices.h"
#include "ui/CaptionIds.h"
#include "ui/PopupManager.h"
#include "ui/UiLayout.h"
#include "ui/widgets/SettingWidgets.h"

namespace og {

namespace {
constexpr engine::Vec2 kFrameSize{920.0f, 760.0f};
constexpr float kTextWidth = 700.0f;
constexpr float kTitleY = 280.0f;
// Top right, where every other popup's close sits, as far in from the corner.
constexpr float kCornerInset = 85.0f;
// From the frame's centre this is 920 / 2 - 85 = 375 across and 760 / 2 - 85 = 295 up.
constexpr engine::Vec2 kClosePos{kFrameSize.x / 2 - kCornerInset, kFrameSize.y / 2 - kCornerInset};
constexpr engine::Vec2 kLangButton{560.0f, 150.0f};
constexpr float kFirstLangY = 90.0f;
constexpr float kLangSpacing = 200.0f;
}  // namespace

engine::SceneObject& LanguagePopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("LanguagePopup");
    auto& popup = root.AddComponent<LanguagePopup>();
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);
    popup._titleLb = &UiLayout::Text(rt, frame, "TitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, kTitleY});
    popup._titleLb->SetDepth(2);
    SettingWidgets::IconButton(rt, frame, "BackArrowBt", "icon_close", kClosePos,
                               [&popup] { popup.OnClickBackArrowBt(); });
    popup._langLbs[static_cast<size_t>(LangType::En)] =
        &UiLayout::Button(
             rt, frame, "EnBt", {0, kFirstLangY}, [&popup] { popup.OnClickEnBt(); }, kLangButton)
             .label;
    // Sits at 90 - 200 = -110. A further language would also need a larger _langLbs, which has two
    // slots.
    popup._langLbs[static_cast<size_t>(LangType::Kr)] =
        &UiLayout::Button(
             rt, frame, "KrBt", {0, kFirstLangY - kLangSpacing}, [&popup] { popup.OnClickKrBt(); }, kLangButton)
             .label;
    return root;
}

void LanguagePopup::SetupDialog() {
    Popup::SetupDialog();
    if (engine::Label* title = _titleLb.Get()) title->SetText(ResourceMgr::GetCapt(CaptionId::kLanguage));
    // The index serves as the language value, so slot 0 asks for "lang_0". A slot whose label is
    // gone is skipped.
    for (size_t i = 0; i < _langLbs.size(); ++i)
        if (engine::Label* label = _langLbs[i].Get()) label->SetText(ResourceMgr::GetCapt("lang_" + std::to_string(i)));
}

void LanguagePopup::ChooseLanguage(LangType langType) {
    GameServices* mgr = GameServices::Find();
    if (!mgr) return;
    // Set before the reload, so that the new scene asks for its captions in the chosen language.
    mgr->SetLangType(langType);
    mgr->MoveScene(ConstHelper::kGameScene, false);
}

void LanguagePopup::OnClickEnBt() { ChooseLanguage(LangType::En); }

void LanguagePopup::OnClickKrBt() { ChooseLanguage(LangType::Kr); }

void LanguagePopup::ReopenSettings() {
    const PlayServices* mgr = PlayServices::Find();
    // Without play services this is false, and the pause popup is opened.
    const bool inLobby = mgr && mgr->playContext().IsCurrState(GameStates::Idle);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(inLobby ? PopupType::OptionLobbyPopup : PopupType::OptionPopup, PopupBtType::kOk, nullptr,
                          nullptr);
}

void LanguagePopup::OnClickBackArrowBt() {
    // Hidden before the settings are shown, so that they take this popup's place instead of
    // stacking on it.
    ProcHide(BtResultType::kOk);
    ReopenSettings();
}

void LanguagePopup::OnClickBackBt() {
    ProcHide(BtResultType::kCancel);
    ReopenSettings();
}

}  // namespace og

/*
 * Adds a language button and a close corner to the shared settings frame, which BuildFrame of the
 * base class lays out. Both buttons close the popup with kOk, and the language one then asks the
 * popup manager for the next popup.
 */
#include "ui/popups/OptionLobbyPopup.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/PopupManager.h"
#include "ui/UiLayout.h"
#include "ui/widgets/SettingWidgets.h"

namespace og {

namespace {
constexpr float kFrameHeight = 980.0f;
constexpr engine::Vec2 kLanguageButton{480.0f, 140.0f};
}  // namespace

engine::SceneObject& OptionLobbyPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("OptionLobbyPopup");
    auto& popup = root.AddComponent<OptionLobbyPopup>();
    engine::SceneObject& frame = BuildFrame(rt, root, popup, kFrameHeight);
    auto language = UiLayout::Button(
        rt, frame, "LanguageBt", {0, kButtonRowY}, [&popup] { popup.OnClickLanguageBt(); }, kLanguageButton);
    // Written once during the build and the label is not kept, so this class does not refresh it
    // on a later show.
    language.label.SetText(ResourceMgr::GetCapt(CaptionId::kLanguage));
    SettingWidgets::IconButton(rt, frame, "CloseBt", "icon_close", CloseCorner(kFrameHeight),
                               [&popup] { popup.OnClickCloseBt(); });
    return root;
}

std::string_view OptionLobbyPopup::TitleCaption() const { return CaptionId::kSetting; }

void OptionLobbyPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void OptionLobbyPopup::OnClickLanguageBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
    // Comes after the hide, so the language popup replaces this one. With no manager the popup
    // just closes.
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(PopupType::LanguagePopup, PopupBtType::kOk, nullptr, nullptr);
}

}  // namespace og

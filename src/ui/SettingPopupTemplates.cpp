/*
 * Ties the template path of each settings-related popup to the function that builds it. The
 * builders are passed on, not called, so no popup exists after this. Path and builder must name
 * the same popup, and a new one needs its own line.
 */
#include "ui/SettingPopupTemplates.h"

#include "engine/runtime/Runtime.h"
#include "ui/CloudPopup.h"
#include "ui/GameResultPopup.h"
#include "ui/LanguagePopup.h"
#include "ui/OptionLobbyPopup.h"
#include "ui/OptionPopup.h"
#include "ui/PopupType.h"

namespace og {

void RegisterSettingPopupTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(GetPopupPath(PopupType::GameResultPopup), GameResultPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::OptionPopup), OptionPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::OptionLobbyPopup), OptionLobbyPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::LanguagePopup), LanguagePopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::CloudPopup), CloudPopup::Build);
}

}  // namespace og

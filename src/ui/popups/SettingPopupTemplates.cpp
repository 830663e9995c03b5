/*
 * Maps the resource path of each of these popups to the static Build function that makes its
 * object tree. The runtime is handed the function and not an object, so a path has to be
 * registered before a popup is asked for by it.
 */
#include "ui/popups/SettingPopupTemplates.h"

#include "base/PopupType.h"
#include "engine/runtime/Runtime.h"
#include "ui/popups/CloudPopup.h"
#include "ui/popups/GameResultPopup.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/OptionLobbyPopup.h"
#include "ui/popups/OptionPopup.h"

namespace og {

void RegisterSettingPopupTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(GetPopupPath(PopupType::GameResultPopup), GameResultPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::OptionPopup), OptionPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::OptionLobbyPopup), OptionLobbyPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::LanguagePopup), LanguagePopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::CloudPopup), CloudPopup::Build);
}

}  // namespace og

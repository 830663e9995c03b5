#pragma once
// The lobby's settings popup: the settings, the way to the language popup and a close button.

#include "ui/popups/SettingsPopup.h"

namespace og {

class OptionLobbyPopup final : public SettingsPopup {
public:
    // The template "Prefabs/Ui/Popup/OptionLobbyPopup": the settings, "LanguageBt" and the
    // corner button "CloseBt".
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Close with kOk.
    void OnClickCloseBt();
    // Close with kOk and open the language popup in its place.
    void OnClickLanguageBt();

protected:
    std::string_view TitleCaption() const override;
    bool ClickBeforeSwitch() const override { return false; }
};

}  // namespace og

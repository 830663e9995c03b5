#pragma once
// The pause popup of a stage: the settings, and restart, home or back to play. The stage
// page resumes play on kCancel and ignores kOk.

#include "base/GameEventType.h"
#include "ui/popups/SettingsPopup.h"

namespace og {

class OptionPopup final : public SettingsPopup {
public:
    // The template "Prefabs/Ui/Popup/OptionPopup": the settings, the row "RestartBt",
    // "HomeBt", "PlayBt" and the corner button "CloseBt".
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Close with kOk, then (after an interstitial when one is due) a new stage.
    void OnClickRestartBt();
    // Close with kOk, then (after an interstitial when one is due) the lobby.
    void OnClickHomeBt();
    // Close with kCancel: play resumes.
    void OnClickPlayBt();
    // The same as play.
    void OnClickCloseBt() { OnClickPlayBt(); }

protected:
    std::string_view TitleCaption() const override;
    bool ClickBeforeSwitch() const override { return true; }

private:
    void LeaveStage(GameEventType then);
};

}  // namespace og

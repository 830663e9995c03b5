#pragma once
// The cloud copy of the player's progress beside the device's own: save the device's
// records as the copy, or, after a question, replace them by it (the game scene then
// reloads with the restored records).

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/Popup.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class CloudPopup final : public Popup {
public:
    // The template "Prefabs/Ui/Popup/CloudPopup": the cloud panel ("CloudUi", the copy's
    // time on "CloudTimeLb") with "LoadBt", the device panel with "SaveBt", and "OkBt".
    static engine::SceneObject& Build(engine::Runtime& rt);

    void SetupDialog() override;
    // Shows the cloud copy's time, and allows loading, when there is a copy.
    void UpdateUi();
    void OnClickSaveBt();
    // Asks first; a copy that cannot be read changes nothing and says so.
    void OnClickLoadBt();
    // Close with kOk.
    void OnClickOkBt();
    void OnClickBackBt() override { CancelUnlessOthersListed(); }

private:
    static void RestoreCopy();

    engine::Ref<engine::Label> _titleLb;
    engine::Ref<engine::Label> _cloudTitleLb;
    engine::Ref<engine::Label> _cloudTimeLb;
    engine::Ref<engine::Label> _loadBtLb;
    engine::Ref<engine::Label> _localTitleLb;
    engine::Ref<engine::Label> _localCommanderLb;
    engine::Ref<engine::Label> _saveBtLb;
    engine::Ref<engine::SceneObject> _cloudUi;
    engine::Ref<engine::Button> _saveBt;
    engine::Ref<engine::Button> _loadBt;
};

}  // namespace og

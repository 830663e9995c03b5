#pragma once
// A text with an OK button or an OK / Cancel pair; the back key cancels unless the record
// forbids it.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "ui/Popup.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class MsgPopup : public Popup {
public:
    // The template "Prefabs/Ui/Popup/MsgPopup": a dimming sheet, a frame with the title, the
    // text, the row "OkUi" (button "OkBt") and the row "OkCancelUi" ("OkBt", "CancelBt").
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Takes the record when it is a MsgPopupData; any other record leaves no text.
    void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
              ManagerCallback finishCb, PopupResultCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;

    // Replaces the text shown.
    void ChangeMsg(const std::string& msg);
    // Bound to the buttons: the click sound, then close with kOk / kCancel and no record.
    void OnClickOk();
    void OnClickCancel();

protected:
    // Builds the frame under `root` and wires this popup to it; the derived templates add to it.
    static engine::SceneObject& BuildFrame(engine::Runtime& rt, engine::SceneObject& root, MsgPopup& popup);
    const MsgPopupData* record() const { return _msgPopupData.get(); }

    engine::Ref<engine::Label> _contentLb;
    engine::Ref<engine::Label> _titleLb;
    engine::Ref<engine::Label> _okLb;
    std::array<engine::Ref<engine::Label>, 2> _okCancelLb;
    engine::Ref<engine::SceneObject> _okUi;
    engine::Ref<engine::SceneObject> _okCancelUi;
    std::shared_ptr<const MsgPopupData> _msgPopupData;
};

}  // namespace og

#pragma once
// The "connecting" notice above everything during a web request; no buttons, deaf to the
// back key. Created once per scene and then only hidden and shown again.

#include <string>

#include "ui/popups/MsgPopup.h"

namespace og {

class ConnectingPopup final : public MsgPopup {
public:
    // The template "Prefabs/Ui/Popup/ConnectingPopup": the message frame plus "SubMsgLb".
    static engine::SceneObject& Build(engine::Runtime& rt);

    void SetupDialog() override;
    // Shows or hides the slow-server line; a non-empty `testMsg` is added below the text.
    void SetActiveSubMsg(bool active, const std::string& testMsg);

private:
    engine::Ref<engine::Label> _subMsgLb;
};

}  // namespace og

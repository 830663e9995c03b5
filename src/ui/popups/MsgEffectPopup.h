#pragma once
// A text that scales in and closes itself with kOk when its tween ends; deaf to the back key.

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "engine/ui/UiSprite.h"
#include "ui/Popup.h"

namespace og {

class MsgEffectPopup final : public Popup {
public:
    // The template "Prefabs/Ui/Popup/MsgEffectPopup": "ContentSp" behind "ContentLb", both
    // scaled by the tween on "Content".
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Takes the record when it is a MsgEffectPopupData.
    void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
              ManagerCallback finishCb, PopupResultCallback closeFinishCb) override;
    void SetupDialog() override;
    void OnClickBackBt() override;
    // Bound to the end of the tween.
    void OnFinishedTween();

private:
    engine::Ref<engine::Label> _contentLb;
    engine::Ref<engine::UiSprite> _contentSp;
    engine::Ref<engine::TweenScale> _tw;
    std::shared_ptr<const MsgEffectPopupData> _popupData;
};

}  // namespace og

#pragma once
// The end of a stage: the score, the player's gold, and for five seconds the offer of a video
// (a continue on the first death, double gold after a continue, nothing offline). When the
// choice ends the stage's gold counts up into the player's gold, then the lobby follows.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/Popup.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class GameResultPopup final : public Popup {
public:
    static constexpr int _time = 5;  // the countdown, in seconds
    static constexpr float kHomeBtDelay = 1.0f;
    static constexpr float kCloseDelay = 1.0f;  // after the count, before the lobby
    static constexpr const char* kActivateHomeBt = "ActivateHomeBt";

    // The template "Prefabs/Ui/Popup/GameResultPopup": a frame with the score, the gold
    // ("MoneyLb"), the countdown bar ("TimeSl") and the buttons "ContinueBt", "DoubleGoldBt"
    // and "HomeBt".
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Takes the record when it is an IntPopupData: the player's gold before this stage.
    void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
              ManagerCallback finishCb, PopupResultCallback closeFinishCb) override;
    void SetupDialog() override;

    void ActivateHomeBt();
    // Closes with kOk: the death state then asks for the continue video (and posts Continue
    // only once it was watched).
    void OnClickContinue();
    // Asks for the double-gold video; its result ends the choice.
    void OnClickDoubleEarn();
    void OnClickHome();
    // Ends the choice once: banks the gold (doubled when chosen) and starts the count.
    void UpdateMoneyCounting();

    float timer() const { return _timer; }
    bool counting() const { return _timeCheck; }
    bool isDouble() const { return _isDouble; }

protected:
    // The countdown; at 0 it ends the choice.
    void Update() override;

private:
    engine::Routine UpdateMoneyCount();
    // The gold before this stage: the record's, else the player's gold now.
    int PrevMoney() const;

    engine::Ref<engine::Label> _scoreLb;
    engine::Ref<engine::Label> _scoreTitleLb;
    engine::Ref<engine::Label> _continueLb;
    engine::Ref<engine::Label> _moneyLb;
    engine::Ref<engine::Slider> _timeSl;
    engine::Ref<engine::SceneObject> _homeBt;
    engine::Ref<engine::SceneObject> _continueBt;
    engine::Ref<engine::SceneObject> _doubleEarnBt;
    float _timer = static_cast<float>(_time);
    bool _timeCheck = false;
    bool _isDouble = false;
    std::shared_ptr<const IntPopupData> _popupData;
};

}  // namespace og

#pragma once
// The overlay of the tutorial round: it walks the chain of tutorial steps from the one it is
// opened with, one page per step, and closes itself after the last. A step may spawn a unit
// and ends after a time, when its unit comes close to the planet, when a unit dies or when
// the player presses the page's button, as the step says. It dims nothing and blocks no
// input outside its page, so the round stays playable beneath it.

#include <memory>
#include <string>
#include <vector>

#include "base/EventMsg.h"
#include "ui/Popup.h"
#include "ui/popups/tutorial/TutorialPopupUiData.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class TutorialPopup final : public Popup {
public:
    // Above every other popup.
    static constexpr int kBaseDepth = 1000;
    // Seconds before a page's button takes presses.
    static constexpr float kTouchDelay = 1.0f;
    // How far inside the view's edge a held unit's centre stays: its sprite's half size and
    // a little room, so the whole unit shows.
    static constexpr float kHeldUnitInset = 0.6f;

    // The popup's template (under GetPopupPath(PopupType::TutorialPopup)): one overlay layout
    // ("TutorialUi0") of eight pages ("Page0" ... "Page7"), each a card near the top of the
    // screen with a title ("TitleLb"), a text ("DescLb") and, on the pages the player ends by
    // hand, "NextBt". Defined with the layout, in TutorialPopupLayout.cpp.
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Where a "distance" step holds (or passes) its unit: the step's distance, or nearer where
    // that would leave the unit outside the main camera's view.
    static float HoldDistance(float stepDistance);

    // Keeps the record when it is a TutorialPopupData; the popup always opens at kBaseDepth.
    void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
              ManagerCallback finishCb, PopupResultCallback closeFinishCb) override;
    // Makes the record's step the current one and shows it.
    void SetupDialog() override;
    // Shows the current step's page and starts the step.
    void UpdateUi();
    void UpdatePageUi(const TutorialPopupUiData& tutorialPopupUiData, const Res::Tutorial& resData);
    void ActivateTouch();
    // Ends the current step: the next one shows, or after the last the tutorial ends.
    void OnClickOkBt();
    // The page button: the click sound, then the step ends.
    void OnClickNextBt();
    // The tutorial cannot be left with the back key.
    void OnClickBackBt() override {}
    void RegisterEventListener() override;
    void UnregisterEventListener() override;
    void HandleEventType(const EventMsg& evtMsg);

    const std::string& curTutorialId() const { return _curTutorialId; }

protected:
    // The back key, then whether the step's unit has come within range.
    void Update() override;

private:
    std::shared_ptr<const Res::Tutorial> CurrentStep() const;
    // Also tells the ship whether the step holds it.
    void SetCurrentStep(std::string tutorialId);
    // Traces how the current step ended ("time", "distance", "kill", "button"), then ends it.
    void EndStep(const char* how);
    // The last step is done, or the table cannot go on: the round is no longer a tutorial.
    void EndTutorial();
    void CheckSpawnedEnemyDistance(const Res::Tutorial& step);

    std::vector<TutorialPopupUiData> _tutorialUis;
    std::shared_ptr<const TutorialPopupData> _popupData;
    std::string _curTutorialId;
};

}  // namespace og

#pragma once
// The game scene in a tutorial round: Playing on the shipped tables, with the tutorial
// overlay opened as the stage HUD opens it, and the current step read back from the
// player's records.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/GameMgr.h"
#include "core/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "state/GameInfo.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/TutorialPopup.h"

namespace og::test {

class TutorialHarness : public UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        StartGame();
    }
    GameInfo& info() const { return *GameMgr::Instance()->gameInfo(); }
    GameStateMgr& states() const { return *GameMgr::Instance()->gameStateMgr(); }
    const PlayField& field() const { return runtime.FindObjectOfType<GameScene>()->playField; }

    // A tutorial round as the lobby starts it, run until Playing is current.
    void EnterTutorial() {
        states().SetState(GameStates::Idle);
        info().EnterStage(GamePageType::Stage, true);
        for (int i = 0; i < 600 && !states().IsCurrState(GameStates::Playing); ++i) Frame();
        ASSERT_TRUE(states().IsCurrState(GameStates::Playing));
    }
    // The overlay at `firstStep`, set up by its first frame.
    void OpenTutorial(PopupDataPtr data = std::make_shared<TutorialPopupData>("tuto_1")) {
        PopupManager::Instance()->ShowPopup(PopupType::TutorialPopup, PopupBtType::kOk, std::move(data), nullptr);
        Frame();
    }
    TutorialPopup* popup() {
        engine::SceneObject* object = Find("PopupParent/TutorialPopup");
        return object ? object->GetComponent<TutorialPopup>() : nullptr;
    }
    std::string Step() const { return info().TutorialId.value_or(""); }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Runs frames while the step stays `step`, at most `seconds`, calling `eachFrame` before
    // each; the seconds it took, or a negative value when the step did not change.
    float RunWhileStep(const std::string& step, float seconds, const std::function<void()>& eachFrame = {}) {
        const int limit = static_cast<int>(std::lround(seconds * 60.0f));
        for (int frame = 1; frame <= limit; ++frame) {
            if (eachFrame) eachFrame();
            Frame();
            if (Step() != step) return static_cast<float>(frame) / 60.0f;
        }
        return -1.0f;
    }
};

}  // namespace og::test

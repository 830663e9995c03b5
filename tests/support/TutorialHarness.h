#pragma once
// The game scene on the shipped tables with the tutorial overlay: in a round the lobby's
// button started, or opened by hand at any step; the current step is read back from the
// player's records.

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/GameMgr.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "state/GameInfo.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/popups/tutorial/TutorialPopup.h"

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

    // A tutorial round started by the lobby's tutorial button, run until the stage page has
    // opened the overlay once the camera arrived.
    void EnterTutorial() {
        Seconds(1.0f);  // the lobby ignores its buttons while the opening fade runs
        Click("TutorialBt");
        for (int i = 0; i < 600 && !popup(); ++i) Frame();
        ASSERT_TRUE(states().IsCurrState(GameStates::Playing));
        ASSERT_NE(popup(), nullptr);
        Frame();  // set up at its first frame
    }
    // The overlay opened by hand at the step of `data`, set up by its first frame.
    void OpenTutorial(PopupDataPtr data) {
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

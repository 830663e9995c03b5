// The stage HUD in the running game: the way in from the lobby, hearts that follow the
// planet, the pause button's visibility and the pause popup, the guide, and the page
// switches on the stage's events; plus the heart layout for other planet sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "state/GameInfo.h"
#include "support/StandInPopup.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/hud/HpUi.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/StageUi.h"

namespace og {
namespace {

constexpr int kOpeningFadeFrames = 40;
constexpr int kPageFadeFrames = 40;

class StageUiTest : public test::UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        test::RegisterStandInPopup(runtime, PopupType::OptionPopup);
        test::RegisterStandInPopup(runtime, PopupType::TutorialPopup);
        StartGame();
        Frames(kOpeningFadeFrames);
    }
    static GameInfo& Info() { return *GameMgr::Instance()->gameInfo(); }
    static GameStateMgr& States() { return *GameMgr::Instance()->gameStateMgr(); }
    static bool Is(GameStates state) { return States().IsCurrState(state); }
    // Frames until `state` is current; false when it never comes.
    bool RunUntil(GameStates state, int limit = 600) {
        for (int i = 0; i < limit && !Is(state); ++i) Frame();
        return Is(state);
    }
    void Go(const char* button = "GoBt") {
        Click(button);
        Frames(kPageFadeFrames);
    }
    std::vector<std::string> Pages() {
        std::vector<std::string> types;
        for (const auto& line : Take("page")) types.push_back(line["type"]);
        return types;
    }
    bool PauseShown() { return Find("Stage/PauseBt") != nullptr; }
    int FilledHearts() {
        int filled = 0;
        for (int i = 0; i < 10; ++i)
            if (const engine::SceneObject* heart = Find("Stage/HpGrid/Hp" + std::to_string(i)))
                filled += heart->GetComponent<HpUi>()->filled() ? 1 : 0;
        return filled;
    }
    int ShownHearts() {
        int shown = 0;
        for (int i = 0; i < 10; ++i) shown += Find(std::string("Stage/HpGrid/Hp").append(std::to_string(i))) ? 1 : 0;
        return shown;
    }
    StageUi& Stage() { return *Find("Stage")->GetComponent<StageUi>(); }
    Popup* OpenPopup(PopupType type) {
        engine::SceneObject* object = Find("PopupParent/" + std::string(PopupTypeName(type)));
        return object ? object->GetComponent<Popup>() : nullptr;
    }
};

TEST_F(StageUiTest, GoOpensTheHudWhileTheCameraMovesInAndThePauseButtonComesWithPlay) {
    Take("page");
    Go();
    EXPECT_EQ(Pages(), std::vector<std::string>{"Stage"});
    ASSERT_TRUE(Is(GameStates::TransToPlay));
    EXPECT_EQ(Find("Lobby"), nullptr);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(Find("Stage/GuideGo/GuideLb")->GetComponent<engine::Label>()->text(),
              "Drag the joystick and release it to move and fire!");
    EXPECT_EQ(Find("Stage/ScoreLb")->GetComponent<engine::Label>()->text(), "0");

    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Frames(2);  // ActivatePauseBt is delivered on a later frame
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Find("Stage/PauseBt")->GetComponent<engine::Button>()->interactable());
}

TEST_F(StageUiTest, HeartsFollowThePlanetsHitPoints) {
    Go();
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    EXPECT_EQ(ShownHearts(), 5);  // the shipped planet has 5 hit points
    for (int damage : {1, 2, -1}) {
        Info().battleInfo().TakeDamage(damage);
        Frames(2);
        EXPECT_EQ(FilledHearts(), Info().battleInfo().PlanetHp()) << damage;
    }
    EXPECT_LT(Info().battleInfo().PlanetHp(), 5);
}

TEST_F(StageUiTest, ScoreAndFeverGaugeFollowTheRound) {
    Go();
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Info().battleInfo().AddScore("EnemyNormal");
    Frames(3);
    const BattleInfo& battle = Info().battleInfo();
    EXPECT_EQ(Find("Stage/ScoreLb")->GetComponent<engine::Label>()->text(), std::to_string(battle.Score()));
    EXPECT_GT(battle.Score(), 0);
    EXPECT_FLOAT_EQ(Find("Stage/FeverSl")->GetComponent<engine::Slider>()->value(),
                    static_cast<float>(battle.FeverCount()) / 12.0f);
}

TEST_F(StageUiTest, PauseOpensTheOptionPopupAndOnlyCancelResumes) {
    struct Case {
        BtResultType result;
        GameStates after;
    };
    Go();
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Frames(2);
    for (const Case& c : {Case{BtResultType::kOk, GameStates::Pause}, Case{BtResultType::kCancel, GameStates::Playing},
                          Case{BtResultType::kNone, GameStates::Pause}}) {
        if (!Is(GameStates::Playing)) States().SetState(GameStates::Playing);
        Take("popup_open");
        Click("Stage/PauseBt");
        EXPECT_TRUE(Is(GameStates::Pause));
        const auto opened = Take("popup_open");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]["type"], "OptionPopup");
        Frame();
        Popup* popup = OpenPopup(PopupType::OptionPopup);
        ASSERT_NE(popup, nullptr);
        if (c.result == BtResultType::kNone)
            PopupManager::Instance()->ForceHidePopup();
        else
            popup->ProcHide(c.result);
        Frames(2);
        EXPECT_TRUE(Is(c.after)) << BtResultName(c.result);
    }
}

TEST_F(StageUiTest, APausePopupThatCannotOpenLeavesThePlayRunning) {
    test::RegisterBrokenPopup(runtime, PopupType::OptionPopup);
    Go();
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Frames(2);
    Click("Stage/PauseBt");
    EXPECT_TRUE(Is(GameStates::Playing));
    EXPECT_FALSE(PopupManager::Instance()->ExistPopup());
}

TEST_F(StageUiTest, TheTutorialAsksFirstAndThePauseButtonWaitsForItsEnd) {
    Go("TutorialBt");
    ASSERT_TRUE(Info().IsTutorial);
    Take("popup_open");
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Frames(30);
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "TutorialPopup");
    EXPECT_FALSE(PauseShown());
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::TurorialEnd));
    Frames(2);
    EXPECT_TRUE(PauseShown());
}

TEST_F(StageUiTest, TheGuideHidesAfterFiveSecondsAndShowsAgainOnRestart) {
    Go();
    EXPECT_NE(Find("Stage/GuideGo"), nullptr);
    Frames(60 * 5 - kPageFadeFrames - 5);
    EXPECT_NE(Find("Stage/GuideGo"), nullptr);
    Frames(20);
    EXPECT_EQ(Find("Stage/GuideGo"), nullptr);

    Take("page");
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::Restart));
    Frames(kPageFadeFrames);
    EXPECT_EQ(Pages(), std::vector<std::string>{"Stage"});
    EXPECT_EQ(Info().battleInfo().Score(), 0);
    EXPECT_NE(Find("Stage/GuideGo"), nullptr);
    EXPECT_LT(Stage().guideTime(), 1.0f);
}

TEST_F(StageUiTest, TheStagesEventsSwitchPagesOnlyWhileItIsOpen) {
    struct Case {
        GameEventType event;
        std::string page;
    };
    // In the lobby the stage page has unsubscribed: nothing happens.
    for (GameEventType event : {GameEventType::Restart, GameEventType::Continue, GameEventType::GoToLobby}) {
        Take("page");
        GameMgr::Instance()->PushEventMsg(EventMsg(event));
        Frames(kPageFadeFrames);
        EXPECT_TRUE(Pages().empty()) << ToString(event);
        EXPECT_TRUE(Is(GameStates::Idle)) << ToString(event);
    }
    Go();
    for (const Case& c : {Case{GameEventType::Continue, "Stage"}, Case{GameEventType::GoToLobby, "Lobby"}}) {
        Take("page");
        Take("post");
        GameMgr::Instance()->PushEventMsg(EventMsg(c.event));
        Frames(kPageFadeFrames);
        EXPECT_EQ(Pages(), std::vector<std::string>{c.page}) << ToString(c.event);
    }
    EXPECT_EQ(Info().gamePageType(), GamePageType::Lobby);
    EXPECT_TRUE(Is(GameStates::Idle));
}

TEST_F(StageUiTest, DeathHidesThePauseButton) {
    Go();
    ASSERT_TRUE(RunUntil(GameStates::Playing));
    Frames(2);
    ASSERT_TRUE(PauseShown());
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, EventParams{{"damage", 100}}));
    ASSERT_TRUE(RunUntil(GameStates::Death, 10));
    Frames(3);
    EXPECT_FALSE(PauseShown());
}

// The page alone, laid out for planets of other sizes.
class HeartLayoutTest : public test::UiSceneHarness {};

TEST_F(HeartLayoutTest, HeartsCentreOnTheRowAndHideBeyondTheFullHitPoints) {
    struct Case {
        int fullHp;
        int hp;
        std::vector<float> xs;
        int filled;
    };
    engine::SceneObject& parent = runtime.CreateObject("Parent");
    StageUi& stage = StageUi::Build(runtime, parent);
    for (const Case& c : {Case{5, 5, {-70, -35, 0, 35, 70}, 5}, Case{4, 2, {-60, -25, 10, 45}, 2},
                          Case{3, 1, {-35, 0, 35}, 1}, Case{2, 0, {-25, 10}, 0}, Case{1, 1, {0}, 1}}) {
        stage.LayoutHearts(c.fullHp, c.hp);
        std::vector<float> xs;
        int filled = 0;
        for (engine::Transform* slot : parent.transform().Find("Stage")->Find("HpGrid")->children()) {
            if (!slot->gameObject().activeSelf()) continue;
            xs.push_back(slot->localPosition().x);
            filled += slot->gameObject().GetComponent<HpUi>()->filled() ? 1 : 0;
        }
        EXPECT_EQ(xs, c.xs) << c.fullHp;
        EXPECT_EQ(filled, c.filled) << c.fullHp;
    }
}

}  // namespace
}  // namespace og

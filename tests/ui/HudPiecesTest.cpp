// The smaller HUD pieces in the running game scene: the banner message's colours and its
// end, the collection page, and the hit-point bar that follows a world object.

#include <gtest/gtest.h>

#include <string>

#include "effects/WorldToUiPoint.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "engine/ui/UiCamera.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "support/StandInPopup.h"
#include "support/UiSceneHarness.h"
#include "ui/hud/BattleHpUi.h"
#include "ui/hud/BattleMsgUi.h"
#include "ui/pages/GameUiCtrl.h"

namespace og {
namespace {

// Drives three HUD pieces inside a fully started game scene and checks what a player would see.
// The harness starts the game and runs 40 frames before a test body begins, so the opening page
// fade is over. The tests then act through the root page controller or the game manager's event
// queue, step a few frames, and look the resulting objects up by scene path. Trace lines taken
// from the harness show what a click opened.
class HudPiecesTest : public test::UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        test::RegisterStandInPopup(runtime, PopupType::OptionPopup);
        StartGame();
        Frames(40);
    }
    static GameUiCtrl& Root() { return *dynamic_cast<GameUiCtrl*>(GameMgr::Instance()->gameUi()); }
    // Looked up again on every call, because the banner object comes and goes. The caller must
    // first know that the banner exists, which is why the test asserts on it before reading the
    // label.
    engine::Label& BannerLabel() { return *Find("BattleMsgUi/ContentLb")->GetComponent<engine::Label>(); }
};

TEST_F(HudPiecesTest, TheBannerTypesInAndOutInItsColoursThenEndsOnce) {
    struct Case {
        std::string color;
        engine::Color outline;
        engine::Color bottom;
    };
    // The third colour is neither of the two names, and the banner is expected to fall back to the
    // red pair rather than parse the hex digits.
    for (const Case& c : {Case{"yellow", BattleMsgUi::kYellowOutline, BattleMsgUi::kYellowBottom},
                          Case{"red", BattleMsgUi::kRedOutline, BattleMsgUi::kRedBottom},
                          Case{"FFBB00", BattleMsgUi::kRedOutline, BattleMsgUi::kRedBottom}}) {
        int ended = 0;
        // The callback counts into a local of this loop pass, so it has to run before the pass
        // ends. The 60 frames below give it that time.
        Root().UpdateBattleMsgUi(true, "Wave 2", c.color, [&] { ++ended; });
        Frames(2);
        ASSERT_NE(Find("BattleMsgUi"), nullptr) << c.color;
        EXPECT_EQ(BannerLabel().text(), "Wave 2");
        EXPECT_EQ(BannerLabel().effectColor(), c.outline) << c.color;
        EXPECT_EQ(BannerLabel().gradientBottom(), c.bottom) << c.color;
        EXPECT_EQ(ended, 0);
        Frames(60);
        // One call exactly: a banner that reported its end again on a later frame would give 2
        // here.
        EXPECT_EQ(ended, 1) << c.color;
        EXPECT_EQ(Find("BattleMsgUi"), nullptr) << c.color;
    }
}

TEST_F(HudPiecesTest, TheCollectionPageHidesItsBackdropPulsesOnHitsAndPausesNothing) {
    Root().RefreshMainPanelUi(GamePageType::CollectionStage);
    EXPECT_EQ(Find("CollectionStage/BrokenBgSp"), nullptr);
    auto& pulse = *Find("CollectionStage/ItemCountLb")->GetComponent<engine::TweenScale>();
    // Puts the pulse at its end first, so a factor below 1 afterwards can come only from a restart
    // caused by the event.
    pulse.Sample(1.0f);
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::UpdatePlanetHp));
    Frames(2);
    EXPECT_TRUE(pulse.playing());
    EXPECT_LT(pulse.tweenFactor(), 1.0f);

    // Drops popup lines already in the trace, so the count of one below belongs to the click.
    Take("popup_open");
    Click("CollectionStage/PauseBt");
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "OptionPopup");
    EXPECT_TRUE(GameMgr::Instance()->gameStateMgr()->IsCurrState(GameStates::Idle));
}

TEST_F(HudPiecesTest, AHitPointBarMovesUnderTheUiCameraAndFollowsItsOwner) {
    engine::SceneObject& owner = runtime.CreateObject("Owner");
    owner.transform().SetPosition({1.5f, -2.0f, 0.0f});
    auto& bar = runtime.CreateObject("HpBar").AddComponent<BattleHpUi>();
    bar.SetOwner(&owner.transform());
    Frames(1);
    const engine::UiCamera& camera = *Root().UiCam();
    EXPECT_EQ(bar.transform().parent(), &camera.transform());
    // The bar floats 0.5 above its owner in world units: the owner's y of -2.0 gives -1.5 here,
    // and 0.0 gives 0.5 after the move below.
    const engine::Vec3 expected = WorldToUiPoint(camera, {1.5f, -1.5f, 0.0f});
    EXPECT_NEAR(bar.transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(bar.transform().position().y, expected.y, 1e-3f);

    owner.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(bar.transform().position().y, WorldToUiPoint(camera, {-1.0f, 0.5f, 0.0f}).y, 1e-3f);

    runtime.Destroy(owner);
    Frames(2);  // an owner gone leaves the bar where it was
    bar.DestroyUi();
    Frames(1);
    EXPECT_EQ(Find("HpBar"), nullptr);
}

}  // namespace
}  // namespace og

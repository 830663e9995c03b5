// A stage started from the lobby and lost, then the result popup's continue: the video
// watched (the same battle goes on), closed early (gold banked, lobby) or no network (no
// offer; the countdown banks the gold and the lobby follows).

#include <vector>

#include "PopupFlowHarness.h"

namespace og::test {
namespace {

class ContinueFlowTest : public PopupFlowHarness {
protected:
    // Starts a stage from the lobby, scores `kills` normal units (10 points each) and loses
    // it; returns once the result popup has been set up.
    void LoseAStage(int kills) {
        GameFrames(30);  // the lobby's opening fade is over
        Click("GoBt");
        ASSERT_TRUE(GameFramesUntil([&] { return states().IsCurrState(GameStates::Playing); }, 600));
        for (int i = 0; i < kills; ++i) info().battleInfo().AddScore("EnemyNormal");
        goldBefore = info().invenInfo().Money();
        mgr().PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", info().battleInfo().PlanetHp()}}));
        ASSERT_TRUE(GameFramesUntil([&] { return Shown("PopupParent/GameResultPopup"); }, 300));
        GameFrames(1);
    }
    int goldBefore = 0;
};

TEST_F(ContinueFlowTest, AWatchedVideoContinuesTheSameBattleAndTheNextDeathOffersDoubleGold) {
    StartGame();
    GameFrames(30);  // the rewarded ad has loaded
    LoseAStage(4);
    ASSERT_TRUE(Shown("ContinueBt"));
    TakeAll();
    Click("ContinueBt");
    EXPECT_FALSE(Shown("PopupParent/GameResultPopup"));
    ASSERT_TRUE(GameFramesUntil([&] { return info().battleInfo().Continue(); }, 300));
    const auto lines = TakeAll();
    const auto switches = OfKind(lines, "state");
    ASSERT_FALSE(switches.empty());
    EXPECT_EQ(switches[0]["from"], "Death");
    EXPECT_EQ(switches[0]["to"], "TransToPlay");
    EXPECT_EQ(Posts(lines, "Continue"), 1);
    EXPECT_EQ(Posts(lines, "GoToLobby"), 0);
    EXPECT_TRUE(info().battleInfo().Continue());
    EXPECT_EQ(info().battleInfo().Score(), 40);
    EXPECT_EQ(info().invenInfo().Money(), goldBefore);  // nothing banked yet

    ASSERT_TRUE(GameFramesUntil([&] { return states().IsCurrState(GameStates::Playing); }, 600));
    mgr().PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", info().battleInfo().PlanetHp()}}));
    ASSERT_TRUE(GameFramesUntil([&] { return Shown("PopupParent/GameResultPopup"); }, 300));
    GameFrames(1);
    EXPECT_FALSE(Shown("ContinueBt"));
    EXPECT_TRUE(Shown("DoubleGoldBt"));
}

class ContinueClosedEarlyTest : public ContinueFlowTest {
protected:
    ContinueClosedEarlyTest() { viewer = engine::AdViewer::CloseEarly; }
};

TEST_F(ContinueClosedEarlyTest, AVideoClosedEarlyBanksTheGoldUndoubledAndLeadsToTheLobby) {
    StartGame();
    GameFrames(30);
    LoseAStage(3);
    TakeAll();
    Click("ContinueBt");
    ASSERT_TRUE(GameFramesUntil([&] { return info().invenInfo().Money() != goldBefore; }, 300));
    GameFrames(2);
    EXPECT_EQ(info().invenInfo().Money(), goldBefore + 30);
    EXPECT_FALSE(info().battleInfo().Continue());
    const auto lines = TakeAll();
    EXPECT_EQ(Posts(lines, "GoToLobby"), 1);
    EXPECT_EQ(Posts(lines, "Continue"), 0);
    ASSERT_TRUE(GameFramesUntil([&] { return states().IsCurrState(GameStates::Idle); }, 120));
    EXPECT_TRUE(Shown("GoBt"));  // back in the lobby
}

TEST_F(ContinueFlowTest, OfflineNoVideoIsOfferedAndTheCountdownBanksTheGold) {
    SetOnline(false);
    StartGame();
    LoseAStage(2);
    EXPECT_FALSE(Shown("ContinueBt"));
    EXPECT_FALSE(Shown("DoubleGoldBt"));
    TakeAll();
    ASSERT_TRUE(GameFramesUntil([&] { return !Shown("PopupParent/GameResultPopup"); }, 600));
    GameFrames(2);
    EXPECT_EQ(info().invenInfo().Money(), goldBefore + 20);
    const auto lines = TakeAll();
    EXPECT_EQ(Posts(lines, "GoToLobby"), 1);
    EXPECT_TRUE(GameFramesUntil([&] { return states().IsCurrState(GameStates::Idle); }, 120));
    for (const auto& ad : OfKind(lines, "ad")) EXPECT_NE(ad.value("call", ""), "show");
}

}  // namespace
}  // namespace og::test

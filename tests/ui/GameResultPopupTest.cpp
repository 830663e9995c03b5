// The result popup over the headless game: which video it offers, the home button's delay,
// the countdown, and the gold counting into the player's gold before the lobby.

#include <memory>
#include <vector>

#include "PopupFlowHarness.h"
#include "engine/ui/UiSprite.h"
#include "ui/popups/GameResultPopup.h"

namespace og::test {
namespace {

constexpr const char* kMoney = "PopupParent/GameResultPopup/Frame/MoneyLb";

class GameResultPopupTest : public PopupFlowHarness {
protected:
    // A stage of `kills` normal units (10 points each) has ended; the result opens with the
    // gold the player had before it. Returns that gold.
    int EndStage(int kills, bool continued) {
        BattleInfo& battle = info().battleInfo();
        battle.EnterBattle();
        if (continued) battle.ContinueBattle();
        for (int i = 0; i < kills; ++i) battle.AddScore("EnemyNormal");
        const int prev = info().invenInfo().Money();
        info().GameOver();
        popups().ShowPopup(PopupType::GameResultPopup, PopupBtType::kOk, std::make_shared<IntPopupData>(prev),
                           [this](BtResultType result, PopupDataPtr) { results.push_back(result); });
        GameFrames(1);  // set up at its first frame
        return prev;
    }
    GameResultPopup* popup() const { return runtime.FindObjectOfType<GameResultPopup>(); }
    // The gold label's values, each change once, from just before `trigger` until the
    // popup closes.
    template <class Trigger>
    std::vector<int> CountUntilClosed(Trigger trigger) {
        std::vector<int> shown{std::stoi(TextOf(kMoney))};
        trigger();
        for (int i = 0; i < 1000 && popup(); ++i) {
            if (Shown(kMoney) && std::stoi(TextOf(kMoney)) != shown.back()) shown.push_back(std::stoi(TextOf(kMoney)));
            GameFrames(1);
        }
        return shown;
    }

    std::vector<BtResultType> results;
};

TEST_F(GameResultPopupTest, OffersTheContinueOnceThenDoubleGoldAndNothingOffline) {
    StartGame();
    const struct {
        bool continued, online, continueShown, doubleShown;
    } cases[] = {
        {false, true, true, false},
        {true, true, false, true},
        {false, false, false, false},
        {true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "continued " << c.continued << " online " << c.online);
        SetOnline(c.online);
        const int prev = EndStage(3, c.continued);
        EXPECT_EQ(Shown("ContinueBt"), c.continueShown);
        EXPECT_EQ(Shown("DoubleGoldBt"), c.doubleShown);
        // Both offers are paid by a video, and say so as the shop's Free Gold does.
        for (const char* offer : {"ContinueBt", "DoubleGoldBt"}) {
            if (!Shown(offer)) continue;
            const auto* icon = Find(std::string("PopupParent/GameResultPopup/Frame/") + offer + "/VideoIconSp");
            ASSERT_NE(icon, nullptr) << offer;
            EXPECT_EQ(icon->GetComponent<engine::UiSprite>()->spriteName(), "icon_video");
        }
        EXPECT_EQ(TextOf("PopupParent/GameResultPopup/Frame/ScoreLb"), "30");
        EXPECT_EQ(TextOf(kMoney), std::to_string(prev));
        popups().ForceHidePopup();
        GameFrames(1);
    }
}

TEST_F(GameResultPopupTest, TheHomeButtonShowsAfterOneSecondAndTheCountdownEndsTheChoiceAtFive) {
    StartGame();
    const int prev = EndStage(5, false);
    GameFrames(55);
    EXPECT_FALSE(Shown("HomeBt"));
    GameFrames(10);
    EXPECT_TRUE(Shown("HomeBt"));
    // Halfway the bar is about half full and nothing is banked yet.
    GameFrames(85);
    ASSERT_NE(SliderOf("TimeSl"), nullptr);
    EXPECT_NEAR(SliderOf("TimeSl")->value(), 0.5f, 0.03f);
    EXPECT_FALSE(popup()->counting());
    EXPECT_EQ(info().invenInfo().Money(), prev);
    ASSERT_TRUE(GameFramesUntil([&] { return popup()->counting(); }, 200));
    EXPECT_FALSE(Shown("HomeBt"));
    EXPECT_FALSE(Shown("ContinueBt"));
    EXPECT_EQ(info().invenInfo().Money(), prev + 50);  // not doubled
}

TEST_F(GameResultPopupTest, TheGoldCountsUpOneStepPerFrameThenTheLobbyFollows) {
    const struct {
        int kills;
        bool doubled;  // by the video, after a continue; else by the home button
        int step;
        int frames;
    } cases[] = {
        {25, true, 5, 100},
        {5, false, 1, 50},
        {0, false, 1, 0},
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kills << " kills, doubled " << c.doubled);
        results.clear();
        const int prev = EndStage(c.kills, c.doubled);
        const int gain = c.kills * 10 * (c.doubled ? 2 : 1);
        TakeAll();
        GameFrames(70);  // the home button shows and the rewarded ad has loaded
        std::vector<int> shown = CountUntilClosed([&] { Click(c.doubled ? "DoubleGoldBt" : "HomeBt"); });
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), prev);
        shown.erase(shown.begin());
        EXPECT_EQ(static_cast<int>(shown.size()), c.frames);
        if (!shown.empty()) {
            EXPECT_EQ(shown.front(), prev + c.step);
            EXPECT_EQ(shown.back(), prev + gain);
        }
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step);
        EXPECT_EQ(info().invenInfo().Money(), prev + gain);
        EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
        GameFrames(2);
        EXPECT_EQ(Posts(TakeAll(), "GoToLobby"), 1);
    }
}

TEST_F(GameResultPopupTest, ALateDoubleGoldResultChangesNothingOnceTheCountHasBegun) {
    StartGame();
    const int prev = EndStage(12, true);
    GameFrames(30);
    Click("DoubleGoldBt");
    ASSERT_TRUE(engine::PlatformServices::overlay().busy());
    // The countdown runs out while the video is still on: the count starts undoubled...
    for (int i = 0; i < 320; ++i) Frame();
    ASSERT_TRUE(popup()->counting());
    EXPECT_EQ(info().invenInfo().Money(), prev + 120);
    // ...and the video completing later neither doubles nor restarts it.
    ASSERT_TRUE(GameFramesUntil([] { return !engine::PlatformServices::overlay().busy(); }));
    EXPECT_FALSE(popup() && popup()->isDouble());
    GameFrames(200);
    EXPECT_EQ(info().invenInfo().Money(), prev + 120);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
}

TEST_F(GameResultPopupTest, AFailedDoubleGoldVideoStillEndsTheChoiceWithTheNormalGold) {
    engine::PlatformServices::mobileAdsNetwork().Configure({false, 0.1f, 0, 0});
    engine::PlatformServices::videoNetwork().Configure({false, 0.1f, 0, 0});
    StartGame();
    const int prev = EndStage(4, true);
    GameFrames(30);
    Click("DoubleGoldBt");
    ASSERT_TRUE(GameFramesUntil([&] { return popup()->counting(); }, 30));
    EXPECT_FALSE(popup()->isDouble());
    EXPECT_EQ(info().invenInfo().Money(), prev + 40);
}

TEST_F(GameResultPopupTest, TheBackKeyIsIgnored) {
    StartGame();
    EndStage(2, false);
    BackKey();
    GameFrames(1);
    EXPECT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->counting());
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace og::test

// Gold for a rewarded video in the shop: only a finished video pays, the redraw waits for the
// next frame, the popup cannot be closed while the video is out (though the game may close
// it, and the video still pays), and without a network the button is disabled.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "ui/StoreInfoPopupFixture.h"

namespace og {
namespace {

using test::kFrame;
using test::kReward;

struct VideoCase {
    const char* name;
    bool fill;
    std::optional<engine::AdViewer> viewer;
    bool pays;
};

class StoreVideoGoldTest : public test::StoreInfoPopupTest, public ::testing::WithParamInterface<VideoCase> {
protected:
    StoreVideoGoldTest() { serviceSettings = test::FastAds(GetParam().fill, GetParam().viewer); }
};

TEST_P(StoreVideoGoldTest, OnlyAFinishedVideoPaysAndThePopupStaysOpenUntilItsAnswer) {
    const VideoCase& c = GetParam();
    SetGold(400);  // the second ship costs 500: affordable only with the reward
    Pump(30);      // the rewarded ad loads
    Open();
    const std::string video = std::string(kFrame) + "VideoGoldBt";
    ASSERT_TRUE(Interactable(video));
    EXPECT_EQ(Text(video + "/RewardLb"), "+" + std::to_string(kReward));
    ASSERT_FALSE(Interactable(RowPath(1, "BuyBt")));
    TakeAll();

    Click(video);
    EXPECT_TRUE(popup->isPlayingAds());
    const auto sent = Take("analytics");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]["event"], "ad_start");
    EXPECT_EQ(sent[0]["params"]["ad_type"], "money_shop");

    // Neither the back key nor the close button closes the shop while the video is out.
    BackKey();
    Click(std::string(kFrame) + "CloseBt");
    EXPECT_EQ(Popup(), popup);
    EXPECT_TRUE(results.empty());

    PumpUntilVideoAnswered();
    const int gold = c.pays ? 400 + kReward : 400;
    EXPECT_EQ(info->invenInfo().Money(), gold);
    // The popup redraws on its next frame, not inside the answer.
    EXPECT_EQ(Text(std::string(kFrame) + "MoneyUi/MoneyLb"), "400");
    Frame();
    EXPECT_EQ(Text(std::string(kFrame) + "MoneyUi/MoneyLb"), std::to_string(gold));
    EXPECT_EQ(Interactable(RowPath(1, "BuyBt")), c.pays);

    BackKey();
    Frame();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, StoreVideoGoldTest,
                         ::testing::Values(VideoCase{"Watched", true, engine::AdViewer::Watch, true},
                                           VideoCase{"ClosedEarly", true, engine::AdViewer::CloseEarly, false},
                                           VideoCase{"NoFill", false, engine::AdViewer::Watch, false}),
                         [](const auto& param) { return std::string(param.param.name); });

class StoreVideoClosedByTheGameTest : public test::StoreInfoPopupTest {};

TEST_F(StoreVideoClosedByTheGameTest, AVideoWatchedWhileTheGameClosedTheShopStillPays) {
    SetGold(400);
    Pump(30);
    Open();
    Click(std::string(kFrame) + "VideoGoldBt");
    ASSERT_TRUE(popup->isPlayingAds());
    PopupManager::Instance()->ForceHidePopup();  // as a scene change does
    Pump(2);
    ASSERT_EQ(Popup(), nullptr);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kNone});
    Pump(120);  // the video plays out and answers to a shop that is gone
    EXPECT_EQ(info->invenInfo().Money(), 400 + kReward);
}

class StoreVideoOfflineTest : public test::StoreInfoPopupTest {};

TEST_F(StoreVideoOfflineTest, WithoutANetworkTheVideoButtonIsDisabledUntilARefreshSeesOne) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Open();
    const std::string video = std::string(kFrame) + "VideoGoldBt";
    EXPECT_FALSE(Interactable(video));
    // Reachability is looked at on refreshes only, such as a tab change.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
    Pump(2);
    EXPECT_FALSE(Interactable(video));
    Click(std::string(kFrame) + "PlanetTabBt");
    EXPECT_TRUE(Interactable(video));
}

}  // namespace
}  // namespace og

// The second video network: placements load after Initialize, reload after each show, and
// a placement that failed to load is asked for again only when a show needs it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/VideoAds.h"
#include "support/ServiceHarness.h"

namespace {

using engine::VideoAds;
using engine::VideoShowResult;
using og::test::ServiceHarness;

engine::ServiceSettings Settings() {
    engine::ServiceSettings s;
    s.ads.videoNetwork = {true, 0.5f, 0, 0};
    s.ads.rewarded = {1.0f, 0.0f};
    return s;
}

class VideoAdsTest : public ::testing::Test {
protected:
    // Starts a show and returns what its callback reported within two pumped seconds; an empty
    // result means it never reported. The callback writes to a local by reference, so it has to
    // run before this method returns.
    std::optional<VideoShowResult> Show() {
        std::optional<VideoShowResult> result;
        VideoAds::Show("rewardedVideo", [&result](VideoShowResult r) { result = r; });
        EXPECT_FALSE(result);  // never inside the call
        services.Pump(2.0);
        return result;
    }
    ServiceHarness services{Settings()};
};

TEST_F(VideoAdsTest, BeforeInitializeNothingLoadsOrShows) {
    VideoAds::Load("rewardedVideo");
    services.Pump(1.0);
    EXPECT_FALSE(VideoAds::IsReady("rewardedVideo"));
    // Even without Initialize the caller gets an answer through the callback, so code waiting for
    // a show does not hang.
    EXPECT_EQ(Show(), VideoShowResult::Failed);
}

TEST_F(VideoAdsTest, AShownPlacementFinishesAndLoadsAgainByItself) {
    VideoAds::Initialize("game", false);
    VideoAds::Load("rewardedVideo");
    EXPECT_FALSE(VideoAds::IsReady("rewardedVideo"));
    services.Pump(0.5);
    ASSERT_TRUE(VideoAds::IsReady("rewardedVideo"));
    EXPECT_EQ(Show(), VideoShowResult::Finished);
    // No second Load was called: the two seconds pumped inside Show cover both the ad and the
    // reload after it.
    EXPECT_TRUE(VideoAds::IsReady("rewardedVideo"));
    EXPECT_FALSE(VideoAds::IsReady("otherPlacement"));
}

TEST_F(VideoAdsTest, AFailedPlacementIsLoadedAgainOnlyWhenAShowAsks) {
    VideoAds::Initialize("game", true);
    EXPECT_TRUE(VideoAds::testMode());
    ServiceHarness::SetOnline(false);
    VideoAds::Load("rewardedVideo");
    services.Pump(30.0);
    EXPECT_FALSE(VideoAds::IsReady("rewardedVideo"));
    // Coming back online starts no load by itself; the count at the end would show it.
    ServiceHarness::SetOnline(true);
    EXPECT_EQ(Show(), VideoShowResult::Failed);  // not ready; starts a load
    EXPECT_TRUE(VideoAds::IsReady("rewardedVideo"));
    int loads = 0;
    for (const auto& line : services.TraceLines("ad"))
        if (line["call"] == "load") ++loads;
    // One load comes from the call made offline and one from the failed show. A retry during the
    // 30 seconds would raise the count.
    EXPECT_EQ(loads, 2);
}

TEST_F(VideoAdsTest, ClosedBeforeTheEndIsSkipped) {
    engine::PlatformServices::overlay().SetViewer(engine::AdViewer::CloseEarly);
    VideoAds::Initialize("game", false);
    VideoAds::Load("rewardedVideo");
    services.Pump(0.5);
    EXPECT_EQ(Show(), VideoShowResult::Skipped);
}

}  // namespace

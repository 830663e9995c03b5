// The advertising controller over the simulated networks: start-up, rewarded videos from
// either network, interstitials between rounds, the one pending callback, and the growing
// wait after failed loads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/ResourceMgrUtil.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/MobileAds.h"
#include "services/AdsCtrl.h"
#include "support/ServiceHarness.h"

namespace og {
namespace {

using test::ServiceHarness;

// Each ad kind has an id of its own, so a unit id seen in a test tells which entry the controller
// took: "aos-banner" from here or "test-banner" from TestMode.
ServicesConfig Config() {
    ServicesConfig c;
    c.android = {"aos-banner", "aos-interstitial", "aos-rewarded"};
    c.videoAndroidGameId = "video-game";
    c.leaderboardId = "board";
    return c;
}

// The test units are passed even when enabled is false, so a run with false shows that the flag
// picks the unit, not the mere presence of test ids.
AdTestMode TestMode(bool enabled) { return {enabled, {"test-banner", "test-interstitial", "test-rewarded"}}; }

// Fast and predictable: loads take 0.5 s, videos 1 s, interstitials 1 s.
engine::ServiceSettings Settings() {
    engine::ServiceSettings s;
    // The four values are the fill, the load time in seconds, and how many loads and then shows
    // are to fail first; tests change them by name through fill, loadLatencySeconds, failedLoads
    // and failedShows.
    s.ads.mobileAds = {true, 0.5f, 0, 0};
    // Half the mobile ads' load time, so after Pump(0.5) the second network's video is ready as
    // well.
    s.ads.videoNetwork = {true, 0.25f, 0, 0};
    s.ads.rewarded = {1.0f, 0.0f};
    s.ads.interstitial = {1.0f, 0.5f};
    return s;
}

class AdsCtrlTest : public ::testing::Test {
protected:
    // The harness must exist before the controller that runs on it, and the network state is set
    // before Init because Init sets off the first loads; set later, an offline test could begin
    // with online requests.
    void Start(engine::ServiceSettings settings = Settings(), bool testMode = false, bool online = true) {
        services.emplace(settings);
        ServiceHarness::SetOnline(online);
        ads.emplace(Config(), TestMode(testMode));
        ads->Init(nullptr);
    }
    // Each result the callback got, in order.
    BoolCallback Recorder() {
        return [this](bool ok) { results.push_back(ok); };
    }
    std::vector<std::string> AdStarts() {
        std::vector<std::string> types;
        for (const auto& line : services->TraceLines("analytics"))
            if (line["event"] == "ad_start") types.push_back(line["params"]["ad_type"]);
        return types;
    }
    // With the default empty result any outcome counts, and the short-circuit then leaves the
    // line's result field unread.
    int Count(const std::string& call, const std::string& kind, const std::string& result = "") {
        int n = 0;
        for (const auto& line : services->TraceLines("ad"))
            if (line["call"] == call && line["kind"] == kind && (result.empty() || line["result"] == result)) ++n;
        return n;
    }

    std::optional<ServiceHarness> services;  // outlives the controller
    std::optional<AdsCtrl> ads;
    std::vector<bool> results;

    // Members are destroyed in reverse order, so without this results would go before the
    // controller whose callbacks write to it. Resetting here ends the controller while both the
    // vector and the harness are alive.
    void TearDown() override { ads.reset(); }
};

TEST_F(AdsCtrlTest, InitStartsTheSdkBannerInterstitialRewardedAndVideoNetworkOnlyOnce) {
    Start();
    // Repeats Init before a single frame has run, while the loads are still open; the next repeat
    // comes after they have finished. Both must leave the counts below at one.
    ads->Init(nullptr);
    services->Pump(1.0);
    ads->Init(nullptr);
    services->Pump(1.0);
    EXPECT_TRUE(engine::MobileAds::initialized());
    EXPECT_TRUE(engine::VideoAds::isInitialized());
    EXPECT_TRUE(ads->IsRewardAdReady());
    ASSERT_NE(engine::BannerView::onScreen(), nullptr);
    EXPECT_EQ(engine::BannerView::onScreen()->position(), engine::AdPosition::Bottom);
    EXPECT_EQ(Count("initialize", "mobile_ads"), 1);
    EXPECT_EQ(Count("load", "banner"), 1);
    EXPECT_EQ(Count("load", "interstitial"), 1);
    EXPECT_EQ(Count("load", "rewarded"), 1);
    EXPECT_EQ(Count("load", "video"), 1);
}

TEST_F(AdsCtrlTest, TestModeUsesTheTestUnitsAndTheVideoNetworksTestMode) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        Start(Settings(), testMode);
        services->Pump(0.5);
        ASSERT_NE(engine::BannerView::onScreen(), nullptr);
        EXPECT_EQ(engine::BannerView::onScreen()->unitId(), testMode ? "test-banner" : "aos-banner");
        EXPECT_EQ(engine::VideoAds::testMode(), testMode);
        // The controller goes before the harness, as in TearDown; otherwise the next Start would
        // replace the harness under a live controller.
        ads.reset();
        services.reset();
    }
}

TEST_F(AdsCtrlTest, WithoutAGivenTestModeTheSettingTableDecides) {
    const auto previousRoot = engine::Resources::root();
    // The setting table is read from the game's real assets, so the expected values below are
    // taken from the loaded table and the test holds whichever way its test mode is set.
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    {
        engine::Runtime runtime;  // holds the resource manager
        const auto settings = ResourceMgrUtil::SettingLoader();
        services.emplace(Settings());
        ads.emplace(Config());
        ads->Init(nullptr);
        services->Pump(0.5);
        ASSERT_NE(engine::BannerView::onScreen(), nullptr);
        EXPECT_EQ(engine::BannerView::onScreen()->unitId(),
                  settings->_testMode ? settings->_testAosBanner : std::string("aos-banner"));
        EXPECT_EQ(engine::VideoAds::testMode(), settings->_testMode);
        // The controller must be gone before the runtime leaves this scope, which is earlier than
        // TearDown would do it.
        ads.reset();
    }
    engine::Resources::SetRoot(previousRoot);
}

TEST_F(AdsCtrlTest, AWatchedVideoReportsTrueOnceAfterTheCallAndTheNextStartsWithoutTheReward) {
    Start();
    services->Pump(0.5);
    ads->ShowVideo(Recorder());
    EXPECT_TRUE(results.empty());
    // The video lasts 1 s, so it closes near 1.5 s on the test's clock and this pump ends at 1.75
    // s. The replacement needs 0.5 s, until about 2.0 s, which is why it is not ready yet and is
    // ready after the next pump.
    services->Pump(1.25);
    EXPECT_EQ(results, std::vector<bool>{true});

    // The closed ad was replaced by a fresh one that loads at once.
    EXPECT_FALSE(ads->IsRewardAdReady());
    services->Pump(0.5);
    ASSERT_TRUE(ads->IsRewardAdReady());
    engine::PlatformServices::overlay().SetViewer(engine::AdViewer::CloseEarly);
    ads->ShowVideo(Recorder());
    services->Pump(2.0);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The start is logged for the video closed early too: the event marks the showing, not the
    // reward.
    EXPECT_EQ(AdStarts(), (std::vector<std::string>{"Video", "Video"}));
}

TEST_F(AdsCtrlTest, ARewardedAdThatFailsToShowReportsFalse) {
    auto settings = Settings();
    settings.ads.mobileAds.failedShows = 1;
    Start(settings);
    services->Pump(0.5);
    ads->ShowVideo(Recorder());
    // Far shorter than the 1 s video, so the answer can only come from the failed show.
    services->Pump(0.1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// One outcome of the second network. The name becomes the test's suffix, so it must keep to the
// characters GoogleTest allows there.
struct FallbackCase {
    const char* name;
    bool videoFill;
    std::optional<engine::AdViewer> viewer;
    bool expected;
};

class AdsCtrlFallbackTest : public AdsCtrlTest, public ::testing::WithParamInterface<FallbackCase> {};

// With no fill the mobile network has no rewarded ad, so ShowVideo turns to the video network. If
// that is empty too, the callback must still get false, or the caller would wait for an answer
// forever.
TEST_P(AdsCtrlFallbackTest, WithoutAMobileRewardedAdTheSecondNetworksPlacementPlays) {
    const FallbackCase& c = GetParam();
    auto settings = Settings();
    settings.ads.mobileAds.fill = false;
    settings.ads.videoNetwork.fill = c.videoFill;
    settings.ads.viewer = c.viewer;
    Start(settings);
    services->Pump(0.5);
    ASSERT_FALSE(ads->IsRewardAdReady());
    ads->ShowVideo(Recorder());
    services->Pump(2.0);
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    EXPECT_EQ(Count("show", "video", c.videoFill ? "shown" : "not_ready"), 1);
    EXPECT_EQ(Count("show", "rewarded"), 0);
}

// NothingToShow keeps the Watch viewer, so its false comes from the missing ad and not from the
// viewer's choice.
INSTANTIATE_TEST_SUITE_P(Cases, AdsCtrlFallbackTest,
                         ::testing::Values(FallbackCase{"Finished", true, engine::AdViewer::Watch, true},
                                           FallbackCase{"Skipped", true, engine::AdViewer::CloseEarly, false},
                                           FallbackCase{"NothingToShow", false, engine::AdViewer::Watch, false}),
                         [](const ::testing::TestParamInfo<FallbackCase>& p) { return std::string(p.param.name); });

TEST_F(AdsCtrlTest, AFailedRewardedLoadRetriesAfterAGrowingWaitAndResetsOnSuccess) {
    Start(Settings(), false, false);
    // The failures and the delay each one set, polled frame by frame.
    std::vector<std::pair<double, float>> failures;
    float delay = ads->rewardedRetryDelay();
    // The loop covers 200 s at 64 frames a second. A step of 1/64 s adds up exactly in binary, so
    // the times can be compared for equality below.
    for (int frame = 0; frame < 200 * 64; ++frame) {
        services->Frames(1);
        // Only changes of the delay are recorded, so failures at the 60 s ceiling leave no entry.
        // The value is the wait after the next failure: the one at 0.5 s waits 1 s, asks again at
        // 1.5 s and fails at 2.0 s, by which time the delay has gone from 2 to 4.
        if (ads->rewardedRetryDelay() != delay) {
            delay = ads->rewardedRetryDelay();
            failures.emplace_back(services->now(), delay);
        }
    }
    // Loads take 0.5 s; each failure waits 1, 2, 4 ... s before the next request.
    const std::vector<std::pair<double, float>> expected = {{0.5, 2.0f},  {2.0, 4.0f},   {4.5, 8.0f},
                                                            {9.0, 16.0f}, {17.5, 32.0f}, {34.0, 60.0f}};
    EXPECT_EQ(failures, expected);
    EXPECT_EQ(ads->rewardedRetryDelay(), 60.0f);
    // Then 66.5, 127 and 187.5 at the 60 s ceiling: nine loads in 200 s, not one per frame.
    EXPECT_EQ(Count("load", "rewarded", "network_error"), 9);

    ServiceHarness::SetOnline(true);
    // The last failure was at 187.5 s, so the next request goes out at 247.5 s and loads by 248 s,
    // inside this pump, which ends at 260 s.
    services->Pump(60.0);
    EXPECT_TRUE(ads->IsRewardAdReady());
    EXPECT_EQ(ads->rewardedRetryDelay(), 1.0f);
}

TEST_F(AdsCtrlTest, AFailedInterstitialLoadAlsoWaitsBeforeTheNextRequest) {
    auto settings = Settings();
    settings.ads.mobileAds.fill = false;
    Start(settings);
    services->Pump(10.0);
    // Fails at 0.5, 2.0, 4.5 and 9.0.
    EXPECT_EQ(Count("load", "interstitial", "no_fill"), 4);
    // The fourth failure, at 9.0 s, waits 8 s and so asks again at 17 s, after the pump has ended;
    // the 16 s is already set for a fifth.
    EXPECT_EQ(ads->interstitialRetryDelay(), 16.0f);
}

// A retry loads the ad whose load failed again: once the network is back both load, and
// their loaded handlers (which reset the waits) are still there.
TEST_F(AdsCtrlTest, ARetryLoadsTheAdWhoseLoadFailedOnceTheNetworkIsBack) {
    Start(Settings(), false, false);
    services->Pump(3.0);  // failed at 0.5 and 2.0; the next requests at 4.0
    EXPECT_EQ(Count("load", "interstitial", "network_error"), 2);
    EXPECT_EQ(Count("load", "rewarded", "network_error"), 2);
    ServiceHarness::SetOnline(true);
    // Runs to 7.0 s, past the requests at 4.0 s and their loads at 4.5 s.
    services->Pump(4.0);
    EXPECT_TRUE(ads->IsRewardAdReady());
    EXPECT_EQ(ads->interstitialRetryDelay(), 1.0f);
    EXPECT_EQ(ads->rewardedRetryDelay(), 1.0f);
}

// An interstitial that can't be shown must not hold up the game, so the callback gets true inside
// the call, before any frame runs.
TEST_F(AdsCtrlTest, OfflineOrUnloadedTheInterstitialIsSkippedAtOnceWithoutAnalytics) {
    Start();
    ads->ShowInterstitial(Recorder());  // still loading
    EXPECT_EQ(results, std::vector<bool>{true});
    services->Pump(0.5);
    ServiceHarness::SetOnline(false);
    ads->ShowInterstitial(Recorder());
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    // Longer than an interstitial takes, so a second, late answer would show up in the count.
    services->Pump(3.0);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_TRUE(AdStarts().empty());
}

TEST_F(AdsCtrlTest, AShownInterstitialReportsTrueOnceOnCloseAndAFailedReloadCallsNothing) {
    Start();
    services->Pump(0.5);
    ads->ShowInterstitial(Recorder());
    EXPECT_TRUE(results.empty());
    // The reload after the close will fail.
    engine::PlatformServices::mobileAdsNetwork().Configure({true, 0.5f, 1, 0});
    // Covers the 1 s ad and the 0.5 s reload that fails after it. The callback was used up by the
    // close, so the failure must add no result.
    services->Pump(3.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Count("load", "interstitial", "network_error"), 1);
    EXPECT_EQ(AdStarts(), std::vector<std::string>{"Interstitial"});
}

// Unlike a rewarded video, whose failed show gives false, a failed interstitial gives true: here
// the result lets the game go on and pays nothing.
TEST_F(AdsCtrlTest, AnInterstitialThatCannotBeShownStillLetsThePlayerGoOn) {
    auto settings = Settings();
    settings.ads.mobileAds.failedShows = 1;
    Start(settings);
    services->Pump(0.5);
    ads->ShowInterstitial(Recorder());
    services->Pump(0.1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdsCtrlTest, AnInterstitialLoadFailureDuringAVideoDoesNotPayTheReward) {
    auto settings = Settings();
    settings.ads.mobileAds.failedLoads = 2;  // the banner's and the interstitial's first loads
    // Ready at 0.125 s, while the mobile rewarded ad still needs 0.5 s, so ShowVideo at 0.25 s has
    // to take the second network.
    settings.ads.videoNetwork.loadLatencySeconds = 0.125f;
    settings.ads.viewer = std::nullopt;  // the player closes the video
    Start(settings);
    services->Pump(0.25);
    ads->ShowVideo(Recorder());  // the second network's video; the interstitial fails at 0.5 s
    services->Pump(0.5);
    // The clock is at 0.75 s: the interstitial's load has failed, the video is still open, and its
    // callback must be untouched.
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(engine::PlatformServices::overlay().RequestClose());
    services->Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// The first ProcResult uses up the callback while the video is still playing, so the second finds
// none to call.
TEST_F(AdsCtrlTest, ProcResultAnswersThePendingCallbackOnlyOnce) {
    Start();
    services->Pump(0.5);
    ads->ShowVideo(Recorder());
    ads->ProcResult(true);
    ads->ProcResult(false);
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
}  // namespace og

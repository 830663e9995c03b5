// The mobile ads layer over the simulated network: load outcomes and latency, the event
// order of a shown ad, show failures, and silence after an ad is destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/MobileAds.h"
#include "support/ServiceHarness.h"

namespace {

using engine::AdError;
using engine::InterstitialAd;
using engine::RewardedAd;
using og::test::ServiceHarness;

// Runs rewarded, interstitial and banner ads against a simulated network and compares the events
// they raise with an expected log. Settings fixes the fill, the load latency and how many loads or
// shows fail, and a ServiceHarness built from it moves time on through Pump and Frames. LoadAd and
// Show report nothing during the call itself, so a test has to let time pass before it reads a
// result.
engine::ServiceSettings Settings(bool fill = true, int failedLoads = 0, int failedShows = 0) {
    engine::ServiceSettings s;
    // The latency of 0.5 seconds is the time the tests pump after LoadAd; change both together.
    s.ads.mobileAds = {fill, 0.5f, failedLoads, failedShows};
    s.ads.rewarded = {1.0f, 0.0f};
    s.ads.interstitial = {1.0f, 0.5f};
    return s;
}

// Writes each event of a rewarded ad to a log.
void Record(RewardedAd& ad, std::vector<std::string>& log) {
    ad.OnAdLoaded.Add([&log] { log.push_back("loaded"); });
    ad.OnAdFailedToLoad.Add([&log](AdError e) { log.push_back("failedToLoad:" + std::string(ToString(e))); });
    ad.OnAdFailedToShow.Add([&log](AdError e) { log.push_back("failedToShow:" + std::string(ToString(e))); });
    ad.OnAdOpening.Add([&log] { log.push_back("opening"); });
    ad.OnUserEarnedReward.Add([&log](const engine::Reward&) { log.push_back("earned"); });
    ad.OnAdClosed.Add([&log] { log.push_back("closed"); });
}

// One load and the single log line it must produce; IsLoaded is expected to be true only when that
// line is "loaded". InjectedFailure and Offline keep fill on, so their error comes from the
// failure count or the lost connection and not from a lack of ads.
struct LoadCase {
    const char* name;
    bool fill;
    int failedLoads;
    bool online;
    const char* expected;
};

class MobileAdsLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MobileAdsLoadTest, LoadReportsItsOutcomeAfterTheLatencyOnly) {
    const LoadCase& c = GetParam();
    ServiceHarness services(Settings(c.fill, c.failedLoads));
    ServiceHarness::SetOnline(c.online);
    RewardedAd ad("unit");
    std::vector<std::string> log;
    Record(ad, log);
    ad.LoadAd();
    // Stops one frame short of the latency, where nothing may have been reported yet. The single
    // frame after it brings the outcome, so both an early and a late report fail.
    services.Pump(0.5 - ServiceHarness::kFrame);
    EXPECT_TRUE(log.empty());
    services.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{c.expected});
    EXPECT_EQ(ad.IsLoaded(), std::string(c.expected) == "loaded");
    const auto trace = services.TraceLines("ad");
    // One load leaves one trace line. The assert stops the test before trace[0] is read from an
    // empty list.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["call"], "load");
    EXPECT_EQ(trace[0]["kind"], "rewarded");
}

INSTANTIATE_TEST_SUITE_P(Cases, MobileAdsLoadTest,
                         ::testing::Values(LoadCase{"Fill", true, 0, true, "loaded"},
                                           LoadCase{"NoFill", false, 0, true, "failedToLoad:no_fill"},
                                           LoadCase{"InjectedFailure", true, 1, true, "failedToLoad:network_error"},
                                           LoadCase{"Offline", true, 0, false, "failedToLoad:network_error"}),
                         [](const ::testing::TestParamInfo<LoadCase>& c) { return std::string(c.param.name); });

// Each round uses a new ad, yet the failures run on across them: the count of 2 belongs to the
// simulated services, not to an ad. The first two loads use it up and the third succeeds.
TEST(MobileAdsTest, InjectedLoadFailuresAreUsedUpInOrder) {
    ServiceHarness services(Settings(true, 2));
    std::vector<bool> loaded;
    for (int i = 0; i < 3; ++i) {
        RewardedAd ad("unit");
        ad.LoadAd();
        services.Pump(0.5);
        loaded.push_back(ad.IsLoaded());
    }
    EXPECT_EQ(loaded, (std::vector<bool>{false, false, true}));
}

TEST(MobileAdsTest, RewardedShowOpensAfterFocusGoesEarnsAtTheEndAndClosesAfterFocusReturns) {
    ServiceHarness services(Settings());
    std::vector<std::string> log;
    // The hook writes to the same log as the ad, which makes the order of focus changes and ad
    // events visible in one list.
    engine::PlatformServices::overlay().SetFocusHook(
        [&log](bool focused) { log.push_back(focused ? "focus+" : "focus-"); });
    RewardedAd ad("unit");
    Record(ad, log);
    ad.LoadAd();
    services.Pump(0.5);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());  // shown once
    EXPECT_EQ(log, std::vector<std::string>{"loaded"});
    // Show has used up the ad at once, but the overlay goes up only in this frame, and from then
    // on the game is halted.
    services.Frames(1);
    EXPECT_TRUE(engine::PlatformServices::haltsGame());
    services.Pump(1.0);
    EXPECT_FALSE(engine::PlatformServices::haltsGame());
    // The reward comes while the ad still has the focus; "closed" comes after the focus is back,
    // so a close handler runs with the game in front again.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "focus-", "opening", "earned", "focus+", "closed"}));
}

TEST(MobileAdsTest, ClosingEarlyEarnsNothing) {
    auto settings = Settings();
    // Has to be set before the harness is built from these settings.
    settings.ads.viewer = engine::AdViewer::CloseEarly;
    ServiceHarness services(settings);
    RewardedAd ad("unit");
    std::vector<std::string> log;
    Record(ad, log);
    ad.LoadAd();
    services.Pump(0.5);
    ad.Show();
    services.Pump(2.0);
    // "closed" arrives with or without a reward, so only "earned" may grant one. The trace tells
    // the two endings apart by its result.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening", "closed"}));
    const auto trace = services.TraceLines("ad");
    EXPECT_EQ(trace.back()["call"], "close");
    EXPECT_EQ(trace.back()["result"], "closed_early");
}

// Both failures arrive through the event a frame later, not from Show itself. An ad that never
// loaded gives not_ready and leaves the one injected failure unspent, so the loaded ad after it
// still meets that failure and gives internal_error.
TEST(MobileAdsTest, ShowFailuresComeLaterAsFailedToShow) {
    ServiceHarness services(Settings(true, 0, 1));
    RewardedAd notLoaded("unit");
    std::vector<std::string> log;
    Record(notLoaded, log);
    notLoaded.Show();
    EXPECT_TRUE(log.empty());
    services.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"failedToShow:not_ready"});

    RewardedAd failing("unit");
    log.clear();
    Record(failing, log);
    failing.LoadAd();
    services.Pump(0.5);
    failing.Show();
    services.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "failedToShow:internal_error"}));
    // A show that failed must not leave the game halted.
    EXPECT_FALSE(engine::PlatformServices::haltsGame());
}

TEST(MobileAdsTest, AnInterstitialCannotShowOverAnotherAd) {
    ServiceHarness services(Settings());
    RewardedAd rewarded("r");
    InterstitialAd interstitial("i");
    rewarded.LoadAd();
    interstitial.LoadAd();
    services.Pump(0.5);
    std::vector<std::string> log;
    interstitial.OnAdFailedToShow.Add([&log](AdError e) { log.push_back(std::string(ToString(e))); });
    interstitial.OnAdClosed.Add([&log] { log.push_back("closed"); });
    rewarded.Show();
    // Both shows are asked for in the same frame, and the first one wins.
    interstitial.Show();
    // Long enough for the rewarded ad to run and close, so the second Show below finds the screen
    // free.
    services.Pump(3.0);
    EXPECT_EQ(log, std::vector<std::string>{"already_showing"});
    interstitial.Show();  // still loaded: the failed show did not use it
    services.Pump(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"already_showing", "closed"}));
}

TEST(MobileAdsTest, ADestroyedAdRaisesNothingMoreEvenWhenItsOverlayCloses) {
    ServiceHarness services(Settings());
    std::vector<std::string> log;
    {
        // Destroyed while its load is pending: the result falls due during the pump below and must
        // find no ad to call.
        RewardedAd loading("unit");
        Record(loading, log);
        loading.LoadAd();
    }
    services.Pump(1.0);
    EXPECT_TRUE(log.empty());

    auto shown = std::make_unique<RewardedAd>("unit");
    Record(*shown, log);
    shown->LoadAd();
    services.Pump(0.5);
    shown->Show();
    // Lets the ad open, so that it is destroyed while on screen.
    services.Frames(2);
    shown.reset();
    services.Pump(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening"}));
    // The overlay finishes without its ad: no "earned" or "closed" is logged, but the game still
    // has to be released.
    EXPECT_FALSE(engine::PlatformServices::haltsGame());
}

TEST(MobileAdsTest, AHandlerMayRemoveItselfAndOnlyItself) {
    ServiceHarness services(Settings());
    InterstitialAd ad("unit");
    int first = 0;
    int second = 0;
    int id = 0;
    // id is captured by reference because Add returns it only after the lambda exists; a copy
    // would hold 0 and remove nothing.
    id = ad.OnAdLoaded.Add([&] {
        ++first;
        ad.OnAdLoaded.Remove(id);
    });
    // Stands right behind the handler that removes itself. If the removal shifted the list during
    // the call, this one would be skipped on the first load and end at 1 instead of 2.
    ad.OnAdLoaded.Add([&] { ++second; });
    for (int i = 0; i < 2; ++i) {
        ad.LoadAd();
        services.Pump(0.5);
        // A shown-and-closed ad can load again.
        ad.Show();
        services.Pump(2.0);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// A banner has no separate show step: finishing its load puts it on screen. Its destruction clears
// onScreen(), so read that pointer afresh and do not keep it.
TEST(MobileAdsTest, TheLoadedBannerIsTheOneOnScreenUntilItIsDestroyed) {
    ServiceHarness services(Settings());
    EXPECT_EQ(engine::BannerView::onScreen(), nullptr);
    auto banner = std::make_unique<engine::BannerView>("b", engine::AdPosition::Bottom);
    banner->LoadAd();
    EXPECT_EQ(engine::BannerView::onScreen(), nullptr);
    services.Pump(0.5);
    ASSERT_EQ(engine::BannerView::onScreen(), banner.get());
    EXPECT_EQ(engine::BannerView::onScreen()->position(), engine::AdPosition::Bottom);
    banner.reset();
    EXPECT_EQ(engine::BannerView::onScreen(), nullptr);
}

}  // namespace

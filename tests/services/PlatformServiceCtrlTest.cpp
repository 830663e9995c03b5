// The platform-services controller: sign-in through the ranking flow, best scores only
// when signed in, the rank from the last load, and the game's analytics events.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/ConstHelper.h"
#include "engine/services/GameServices.h"
#include "engine/services/LeaderboardStore.h"
#include "services/PlatformServiceCtrl.h"
#include "support/JsonLines.h"
#include "support/Numbered.h"
#include "support/ServiceHarness.h"

namespace og {
namespace {

using test::ServiceHarness;

// Drives the platform-services controller against simulated services whose replies arrive only as
// the harness pumps time. Each test calls Start first, which builds the services and then the
// controller, and then seeds the leaderboard store directly where it needs scores. Callbacks are
// counted in calls, so a test can tell that a flow ended and that it ended once. Analytics are
// checked from the file the services write.
class PlatformServiceCtrlTest : public ::testing::Test {
protected:
    void Start(engine::SignInAnswer answer) {
        engine::ServiceSettings s;
        s.signInAnswer = answer;
        // The delay leaves room to look at the state between a request and its reply; the pumps of
        // a second or more leave ample time for it.
        s.serviceLatencySeconds = 0.25f;
        s.databasePath = data.path() / "prefs.sqlite";
        s.analyticsPath = data.path() / "analytics.jsonl";
        s.player = {"me", "Me"};
        services.emplace(s);
        ServicesConfig config;
        config.leaderboardId = "board";
        ctrl.emplace(config);
    }
    engine::LeaderboardStore& store() { return *engine::PlatformServices::leaderboardStore(); }
    VoidCallback Counter() {
        return [this] { ++calls; };
    }
    // Gives six other players 1000, 900, 800, 700, 600 and 500 points, from which the expected
    // ranks follow: 650 comes fifth, 850 third and 2000 first.
    void SeedOthers() {
        for (int i = 0; i < 6; ++i) store().Submit("board", og::test::Numbered("p", i), "P", 1000 - i * 100);
    }

    // Destruction runs upwards from the last member: the controller goes before the services, and
    // the directory with their database and log goes last.
    test::TempDir data;
    std::optional<ServiceHarness> services;
    std::optional<PlatformServiceCtrl> ctrl;
    int calls = 0;
};

TEST_F(PlatformServiceCtrlTest, BeforeAnyLoadTheRankIsInvalid) {
    Start(engine::SignInAnswer::Accept);
    EXPECT_FALSE(ctrl->Authenticated());
    EXPECT_EQ(ctrl->MyRanking(), ConstHelper::kInvalidValue);
}

TEST_F(PlatformServiceCtrlTest, TheRankingButtonSignsInThenLoadsShowsTheScreenAndGivesTheRank) {
    Start(engine::SignInAnswer::Accept);
    SeedOthers();
    store().Submit("board", "me", "Me", 650);
    ctrl->ShowLeaderBoard(Counter());
    services->Pump(0.25);
    // A quarter of a second is one service delay, enough for the sign-in at most. The load still
    // has to follow, so neither the callback nor the screen may have come yet.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::GameServices::shownLeaderboard(), "");
    services->Pump(1.0);
    EXPECT_TRUE(ctrl->Authenticated());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::GameServices::shownLeaderboard(), "board");
    // Four players are better; the loaded range is ranks 1 to 5, the user is found anyway.
    EXPECT_EQ(ctrl->MyRanking(), 5);
}

TEST_F(PlatformServiceCtrlTest, ADeclinedSignInStillEndsTheFlowWithTheRankUnknown) {
    Start(engine::SignInAnswer::Decline);
    // The user has a score in the store, so the unknown rank below comes from the declined sign-in
    // and not from a missing entry.
    store().Submit("board", "me", "Me", 650);
    ctrl->ShowLeaderBoard(Counter());
    services->Pump(2.0);
    EXPECT_FALSE(ctrl->Authenticated());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctrl->MyRanking(), ConstHelper::kInvalidValue);
    EXPECT_EQ(engine::GameServices::shownLeaderboard(), "");
}

TEST_F(PlatformServiceCtrlTest, ScoresArePostedOnlyOnceSignedInAndTheRankFollowsTheNextLoad) {
    Start(engine::SignInAnswer::Accept);
    SeedOthers();
    ctrl->ReportScore(5000);
    services->Pump(1.0);
    // The pump lasted four service delays, so a score that had been sent would be in the store by
    // now.
    EXPECT_FALSE(store().Find("board", "me"));
    ctrl->Login(Counter());
    services->Pump(1.0);
    ASSERT_TRUE(ctrl->Authenticated());
    EXPECT_EQ(calls, 1);
    ctrl->ReportScore(850);
    // The load is asked for without a pump after the report, yet the rank must already count the
    // 850.
    ctrl->LoadLeaderboard(Counter());
    services->Pump(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ctrl->MyRanking(), 3);
    ctrl->ReportScore(2000);
    services->Pump(1.0);
    EXPECT_EQ(ctrl->MyRanking(), 3);  // the last completed load
    // An empty callback is allowed; the rank is updated all the same.
    ctrl->LoadLeaderboard({});
    services->Pump(1.0);
    EXPECT_EQ(ctrl->MyRanking(), 1);
}

TEST_F(PlatformServiceCtrlTest, AFailedLoadStillCallsBack) {
    Start(engine::SignInAnswer::Accept);
    ServiceHarness::SetOnline(false);
    ctrl->LoadLeaderboard(Counter());
    services->Pump(1.0);
    // The callback has to come on failure too, or a caller waiting for it would never go on.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ctrl->MyRanking(), ConstHelper::kInvalidValue);
}

TEST_F(PlatformServiceCtrlTest, AnalyticsEventsCarryTheirNamedValues) {
    Start(engine::SignInAnswer::Accept);
    PlatformServiceCtrl::CustomScoreEvent(120, true);
    PlatformServiceCtrl::CustomConsumeMoneyEvent("buy", 3 + 2 + 1);
    PlatformServiceCtrl::CustomShowAdsEvent("money_shop");
    PlatformServiceCtrl::SetUser("me");
    PlatformServiceCtrl::CustomEvent("custom", {{"a", 1}, {"b", "two"}});
    const std::vector<nlohmann::json> lines = test::ReadJsonLines(data.path() / "analytics.jsonl");
    using nlohmann::json;
    // Five calls give four lines, because SetUser writes none itself. It only adds "user" to
    // events sent after it, so the first three lines must not have that field.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], json({{"event", "score"}, {"params", {{"score", 120}, {"continued", true}}}}));
    EXPECT_EQ(lines[1], json({{"event", "consume_money"}, {"params", {{"type", "buy"}, {"hasCount", 6}}}}));
    EXPECT_EQ(lines[2], json({{"event", "ad_start"}, {"params", {{"ad_type", "money_shop"}}}}));
    EXPECT_EQ(lines[3], json({{"event", "custom"}, {"params", {{"a", 1}, {"b", "two"}}}, {"user", "me"}}));
}

}  // namespace
}  // namespace og

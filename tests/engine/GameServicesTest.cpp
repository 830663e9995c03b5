// Game services: the sign-in prompt and its answers, posting scores, loading leaderboards
// and the leaderboard screen, each later through the service pump and never offline.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/GameServices.h"
#include "support/ServiceHarness.h"

namespace {

using engine::GameServices;
using og::test::ServiceHarness;

// Builds the settings behind each harness here. The latency of 0.25 s is the yardstick for every
// Pump in these tests: 0.25 is just long enough for one answer, while 0.5 and 1.0 leave room to
// spare. An empty answer leaves the sign-in prompt to the player, and the id "me" is the one under
// which the score tests look up the local player.
engine::ServiceSettings Settings(std::optional<engine::SignInAnswer> answer, const std::filesystem::path& db) {
    engine::ServiceSettings s;
    s.signInAnswer = answer;
    s.serviceLatencySeconds = 0.25f;
    s.databasePath = db;
    s.player = {"me", "Me"};
    return s;
}

// Holds the harness in an optional so that a test can end one and build another over the same
// database path. dbDir is declared first and so destroyed last: the harness goes before the
// directory its database lies in.
class GameServicesTest : public ::testing::Test {
protected:
    // emplace destroys any harness still held before it builds the new one. Activate must follow,
    // since a sign-in without it fails even when the answer is Accept.
    void Start(std::optional<engine::SignInAnswer> answer) {
        services.emplace(Settings(answer, dbDir.path() / "prefs.sqlite"));
        GameServices::Activate();
    }
    // Returns the callback's answer, or nothing if none came within the pumped second, so a test
    // that expects false also proves that the callback ran. The callback writes to a local, which
    // works because the pump outlasts the latency before the method returns.
    std::optional<bool> SignIn() {
        std::optional<bool> result;
        GameServices::Authenticate([&result](bool ok) { result = ok; });
        services->Pump(1.0);
        return result;
    }
    og::test::TempDir dbDir;
    std::optional<ServiceHarness> services;
};

TEST_F(GameServicesTest, TheHeadlessAnswerSignsInOrNot) {
    for (const auto answer : {engine::SignInAnswer::Accept, engine::SignInAnswer::Decline}) {
        Start(answer);
        const bool accept = answer == engine::SignInAnswer::Accept;
        EXPECT_EQ(SignIn(), accept);
        EXPECT_EQ(GameServices::isAuthenticated(), accept);
        EXPECT_FALSE(GameServices::signInPromptVisible());
        services.reset();
    }
}

TEST_F(GameServicesTest, WithoutAHeadlessAnswerThePromptWaitsForThePlayer) {
    Start(std::nullopt);
    std::optional<bool> result;
    GameServices::Authenticate([&result](bool ok) { result = ok; });
    // Five seconds is twenty times the latency, so an empty result means the answer waits for the
    // player and not for time to pass.
    services->Pump(5.0);
    EXPECT_TRUE(GameServices::signInPromptVisible());
    EXPECT_FALSE(result);
    EXPECT_TRUE(GameServices::AnswerSignInPrompt(true));
    // The first answer closed the prompt, so a second finds nothing to answer and is refused.
    EXPECT_FALSE(GameServices::AnswerSignInPrompt(true));
    EXPECT_FALSE(result);  // later, not inside the answer
    services->Pump(0.25);
    EXPECT_EQ(result, true);
    // Signed in: no second prompt.
    EXPECT_EQ(SignIn(), true);
    EXPECT_FALSE(GameServices::signInPromptVisible());
    // Each trace line is reduced to "call:result". The second sign-in adds only a last sign_in
    // line, with no prompt line before it.
    const auto trace = services->TraceLines("service");
    std::vector<std::string> calls;
    for (const auto& t : trace) calls.push_back(t["call"].get<std::string>() + ":" + t["result"].get<std::string>());
    EXPECT_EQ(calls, (std::vector<std::string>{"activate:ok", "sign_in_prompt:shown", "sign_in_prompt:accepted",
                                               "sign_in:signed_in", "sign_in:signed_in"}));
}

TEST_F(GameServicesTest, OfflineOrInactiveSignInFailsWithoutAPrompt) {
    Start(engine::SignInAnswer::Accept);
    ServiceHarness::SetOnline(false);
    EXPECT_EQ(SignIn(), false);
    services.reset();
    // Built directly and not through Start, which would have called Activate.
    services.emplace(Settings(engine::SignInAnswer::Accept, dbDir.path() / "prefs.sqlite"));
    EXPECT_EQ(SignIn(), false);  // never activated
    EXPECT_FALSE(GameServices::isAuthenticated());
}

TEST_F(GameServicesTest, ScoresArePostedOnlyWhenSignedInAndOnline) {
    Start(engine::SignInAnswer::Accept);
    std::vector<bool> results;
    // Pumps twice the latency after each post, so one result is in before the next post begins and
    // the results stand in posting order.
    const auto post = [&](long long score) {
        GameServices::ReportScore(score, "board", [&results](bool ok) { results.push_back(ok); });
        services->Pump(0.5);
    };
    post(10);
    ASSERT_EQ(SignIn(), true);
    post(20);
    ServiceHarness::SetOnline(false);
    // 90 is both later and higher than 20, so had the offline post reached the store, the score
    // found below would not be 20.
    post(90);
    ServiceHarness::SetOnline(true);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(engine::PlatformServices::leaderboardStore()->Find("board", "me")->score, 20);
}

TEST_F(GameServicesTest, ALeaderboardLoadsItsRangeAndTheLocalUserAndKeepsThemWhenALoadFails) {
    Start(engine::SignInAnswer::Accept);
    auto* store = engine::PlatformServices::leaderboardStore();
    // With a range of two, "me" in third place falls outside the loaded scores, so the rank of 3
    // has to come from the separate local user score.
    store->Submit("board", "ann", "Ann", 500);
    store->Submit("board", "bob", "Bob", 400);
    store->Submit("board", "me", "Me", 300);
    engine::Leaderboard board;
    board.id = "board";
    board.count = 2;
    std::vector<bool> results;
    const auto load = [&] {
        board.LoadScores([&results](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(board.loading());
        services->Pump(0.5);
        EXPECT_FALSE(board.loading());
    };
    load();  // not signed in
    EXPECT_FALSE(board.localUserScore());
    ASSERT_EQ(SignIn(), true);
    load();
    ASSERT_EQ(board.scores().size(), 2u);
    EXPECT_EQ(board.scores()[0].playerId, "ann");
    ASSERT_TRUE(board.localUserScore());
    EXPECT_EQ(board.localUserScore()->rank, 3);
    // Only the callback reports this failure; the rank from the load before it stays readable.
    ServiceHarness::SetOnline(false);
    load();
    EXPECT_EQ(board.localUserScore()->rank, 3);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

TEST_F(GameServicesTest, ADestroyedLeaderboardHandleIsNotCalledBack) {
    Start(engine::SignInAnswer::Accept);
    ASSERT_EQ(SignIn(), true);
    bool called = false;
    {
        // The handle dies at the end of this block with its request still waiting, and the pump
        // after it runs past the moment the reply was due.
        engine::Leaderboard board;
        board.id = "board";
        board.LoadScores([&called](bool) { called = true; });
    }
    services->Pump(1.0);
    EXPECT_FALSE(called);
}

TEST_F(GameServicesTest, TheLeaderboardScreenOpensOnlyWhenSignedIn) {
    Start(engine::SignInAnswer::Accept);
    GameServices::ShowLeaderboardUI("board");
    EXPECT_EQ(GameServices::shownLeaderboard(), "");
    ASSERT_EQ(SignIn(), true);
    GameServices::ShowLeaderboardUI("board");
    EXPECT_EQ(GameServices::shownLeaderboard(), "board");
    GameServices::CloseLeaderboardUI();
    EXPECT_EQ(GameServices::shownLeaderboard(), "");
}

}  // namespace

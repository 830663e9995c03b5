// The services inside the running game: an interstitial between rounds halts the game and
// saves the records on each focus change as a phone app does, a best score reaches the
// leaderboard only once signed in, and a purchase sends its analytics event.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/services/LeaderboardStore.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "services/PlatformServiceCtrl.h"
#include "state/GameInfo.h"
#include "support/JsonLines.h"
#include "support/LoopbackCloud.h"
#include "support/ServiceHarness.h"
#include "support/TableDir.h"

namespace og {
namespace {

using nlohmann::json;

// Runs the action given for a frame number before that frame.
class ScriptedBackend final : public engine::Backend {
public:
    std::map<uint64_t, std::function<void()>> at;
    bool PumpEvents(engine::Runtime&) override {
        if (const auto it = at.find(++_frame); it != at.end()) it->second();
        return true;
    }
    float FrameDelta() override { return engine::HeadlessBackend::kFrameDelta; }
    void Render(engine::Runtime&) override {}

private:
    uint64_t _frame = 0;
};

engine::ServiceSettings Settings(const std::filesystem::path& dir) {
    engine::ServiceSettings s;
    s.ads.mobileAds = {true, 0.5f, 0, 0};
    s.ads.interstitial = {1.0f, 0.5f};
    s.databasePath = dir / "prefs.sqlite";
    s.analyticsPath = dir / "analytics.jsonl";
    return s;
}

class ServicesInGameTest : public ::testing::Test {
protected:
    // The shipped tables, with enough gold to buy and an interstitial on every way out.
    void SetUp() override {
        for (const auto& file : std::filesystem::directory_iterator(std::string(ORBITGUARD_ASSETS_DIR) + "/Json"))
            std::filesystem::copy_file(file.path(), tables.root() / "Json" / file.path().filename());
        std::ifstream in(tables.root() / "Json" / "setting.json");
        auto setting = nlohmann::ordered_json::parse(in)["setting"];
        setting["money"] = 1000;
        setting["adsCount"] = 0;
        tables.Write("setting", setting);
        runtime.SetPreferences(&store);
        RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
    }
    void TearDown() override { runtime.Shutdown(); }  // while the services still trace
    static GameInfo& Info() { return *GameMgr::Instance()->gameInfo(); }
    uint64_t Run(uint64_t frames) { return engine::RunMainLoop(runtime, backend, {frames}); }

    test::TempDir data;
    test::TableDir tables{data.path() / "assets"};
    engine::PreferenceStore store{data.path() / "prefs.sqlite"};
    engine::Runtime runtime;
    test::ServiceHarness services{Settings(data.path())};
    test::LoopbackCloud cloud;  // the lobby asks for a house ad
    ScriptedBackend backend;
};

TEST_F(ServicesInGameTest, AnInterstitialBetweenRoundsHaltsTheGameSavesOnFocusAndThenLetsItGoOn) {
    int done = 0;
    uint64_t doneAtGameFrame = 0;
    backend.at[60] = [&] {
        Info().battleInfo().ProcessPlayCountAndTime([&] {
            ++done;
            doneAtGameFrame = runtime.time().frameCount;
        });
    };
    Run(200);

    EXPECT_EQ(done, 1);
    const auto trace = services.TraceLines();
    std::vector<std::string> events;
    uint64_t closedAt = 0;
    for (const json& line : trace) {
        const std::string kind = line["k"];
        if (kind == "save") events.push_back("save");
        if (kind == "ad" && line["kind"] == "interstitial" && line["call"] != "load")
            events.push_back(line["call"].get<std::string>() + ":" + line["result"].get<std::string>());
        if (kind == "analytics")
            events.push_back(line["event"].get<std::string>() + ":" + line["params"]["ad_type"].get<std::string>());
        if (kind == "ad" && line["call"] == "close") closedAt = line["f"];
    }
    // The scene change saves first; then one save as the ad takes the focus and one as it
    // gives it back, before the close is reported; the last is the save at quit.
    EXPECT_EQ(events, (std::vector<std::string>{"save", "show:shown", "ad_start:Interstitial", "save", "save",
                                                "close:completed", "save"}));
    // The round goes on in the frame of the close, and the game never stepped during the
    // 60 frames (1 s) of the ad.
    EXPECT_EQ(doneAtGameFrame, closedAt);
    EXPECT_EQ(runtime.time().frameCount, 200u - 60u);
}

TEST_F(ServicesInGameTest, ABestScoreReachesTheLeaderboardOnlyOnceSignedIn) {
    const std::string board = ServicesConfig::Get().leaderboardId;
    const auto playRound = [](int kills) {
        Info().EnterStage(GamePageType::Invalid, false);
        for (int i = 0; i < kills; ++i) Info().battleInfo().AddScore("EnemyNormal");
        Info().GameOver();
    };
    std::optional<engine::LeaderboardEntry> beforeSignIn, afterSignIn;
    int rank = -2;
    backend.at[10] = [&] { playRound(3); };
    backend.at[40] = [&] { beforeSignIn = engine::PlatformServices::leaderboardStore()->Find(board, "local-player"); };
    backend.at[41] = [&] { GameMgr::Instance()->serviceCtrl()->Login({}); };
    backend.at[90] = [&] { playRound(2); };  // 20 is no new best: not posted
    backend.at[100] = [&] { playRound(5); };
    backend.at[130] = [&] {
        afterSignIn = engine::PlatformServices::leaderboardStore()->Find(board, "local-player");
        GameMgr::Instance()->serviceCtrl()->LoadLeaderboard(
            [&] { rank = GameMgr::Instance()->serviceCtrl()->MyRanking(); });
    };
    Run(180);

    EXPECT_FALSE(beforeSignIn);
    ASSERT_TRUE(afterSignIn);
    EXPECT_EQ(afterSignIn->score, 50);
    EXPECT_EQ(rank, 1);
    int posts = 0;
    for (const json& line : services.TraceLines("service"))
        if (line["call"] == "report_score") ++posts;
    EXPECT_EQ(posts, 1);
}

TEST_F(ServicesInGameTest, BuyingAShipSendsConsumeMoneyWithEverythingOwned) {
    backend.at[10] = [] { Info().Buy(Res::LoaderType::kShipLoader, "ship_falcon"); };
    Run(20);
    const std::vector<json> lines = test::ReadJsonLines(data.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // The first ship and planet come with a new game; the falcon makes three.
    EXPECT_EQ(lines[0], json({{"event", "consume_money"}, {"params", {{"type", "buy"}, {"hasCount", 3}}}}));
}

}  // namespace
}  // namespace og

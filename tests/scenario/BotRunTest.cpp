// The built-in player and input recordings, through the binary, offline (web requests
// then fail at a fixed frame, and nothing leaves the machine): a long bot run plays
// whole stages, its recording replays to the same trace byte for byte, a scripted run
// does too, and a malformed recording or a clash of options stops before the run.
// One bot run goes online with every address on a closed loopback port: its result
// popups offer the continue by video.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackSettingsFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

std::vector<json> Lines(const std::string& text, const std::string& kind) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        json parsed = json::parse(line);
        if (parsed.at("k") == kind) out.push_back(std::move(parsed));
    }
    return out;
}

class BotRunTest : public ::testing::Test {
protected:
    // One long bot run, recorded, shared by the tests that read it.
    static void SetUpTestSuite() {
        shared = new test::TempDir;
        const auto start = std::chrono::steady_clock::now();
        botRun = new test::ProcessResult(test::RunProcess(
            ORBITGUARD_BINARY,
            {"--headless", "--offline", "--bot", "--seed", "3", "--frames", "36000", "--trace", SharedPath("bot.jsonl"),
             "--record", SharedPath("bot.rec"), "--data-dir", SharedPath("data")},
            shared->path()));
        const auto took = std::chrono::steady_clock::now() - start;
        std::printf("36000 bot frames took %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        botTrace = test::ReadFile(SharedPath("bot.jsonl"));
    }
    static void TearDownTestSuite() {
        delete botRun;
        delete shared;
    }
    static std::string SharedPath(const std::string& name) { return (shared->path() / name).string(); }

    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    test::ProcessResult Run(const std::vector<std::string>& args) const {
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }

    static inline test::TempDir* shared = nullptr;
    static inline test::ProcessResult* botRun = nullptr;
    static inline std::string botTrace;
    test::TempDir dir;
};

TEST_F(BotRunTest, TheBotPlaysWholeStagesThroughEveryPartOfTheGame) {
    ASSERT_EQ(botRun->exitCode, 0) << botRun->err;
    std::map<std::string, int> entered;
    for (const json& line : Lines(botTrace, "state")) ++entered[line.at("to")];
    EXPECT_GE(entered["Death"], 2);
    EXPECT_GE(entered["Playing"], 3);
    EXPECT_GE(entered["Playing"], entered["Death"]);
    std::map<std::string, int> kills;
    for (const json& line : Lines(botTrace, "kill")) ++kills[line.at("by")];
    EXPECT_GE(kills["Bullet"], 50);
    EXPECT_FALSE(Lines(botTrace, "bomb").empty());
    EXPECT_FALSE(Lines(botTrace, "spawn").empty());
    std::set<std::string> pickups;
    for (const json& line : Lines(botTrace, "pickup")) pickups.insert(line.at("type"));
    EXPECT_EQ(pickups, (std::set<std::string>{"PlanetShield", "SpeedFire", "Turret"}));
    std::map<std::string, int> planet;
    for (const json& line : Lines(botTrace, "planet")) ++planet[line.at("event")];
    EXPECT_GE(planet["hit"], 5);
    EXPECT_GE(planet["heal"], 1);
    // The HUD's hearts follow the planet's hit points as shown, down to none at each death.
    std::set<int> hearts;
    for (const json& line : Lines(botTrace, "hud"))
        if (line.contains("hearts")) hearts.insert(line.at("hearts").get<int>());
    EXPECT_TRUE(hearts.count(0) && hearts.count(5)) << "from full to none";
    std::map<std::string, int> shots;
    for (const json& line : Lines(botTrace, "shot")) ++shots[line.at("by")];
    EXPECT_GE(shots["ship"], kills["Bullet"] / 3) << "the ship fired for its kills";
    // Each death opens the result popup, and the bot lets its countdown close it.
    int opened = 0;
    int countedDown = 0;
    for (const json& line : Lines(botTrace, "popup_open")) opened += line.at("type") == "GameResultPopup";
    for (const json& line : Lines(botTrace, "popup_close"))
        countedDown += line.at("type") == "GameResultPopup" && line.at("result") == "kCancel";
    EXPECT_EQ(opened, entered["Death"]);
    EXPECT_GE(countedDown, entered["Death"] - 1);  // the last may still be open when the run ends
    // After each, the lobby's start button brings the next stage.
    int starts = 0;
    for (const json& line : Lines(botTrace, "click")) starts += line.at("object") == "GoBt";
    EXPECT_EQ(starts, entered["Playing"]);
}

// Every web address or dotted IPv4 address in `text` that is not on 127.0.0.1.
std::vector<std::string> ForeignAddresses(const std::string& text) {
    static const std::regex address(R"(([a-zA-Z][a-zA-Z0-9+.-]*://[^/\s"':]*)|(\b\d{1,3}(\.\d{1,3}){3}\b))");
    std::vector<std::string> foreign;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), address); it != std::sregex_iterator(); ++it) {
        const std::string found = it->str();
        const std::string host = found.substr(found.find("://") == std::string::npos ? 0 : found.find("://") + 3);
        if (host != "127.0.0.1") foreign.push_back(found);
    }
    return foreign;
}

TEST(ForeignAddressesTest, OnlyTheLoopbackAddressPasses) {
    EXPECT_TRUE(ForeignAddresses(R"({"text":"GET http://127.0.0.1:1/api/x failed"} 127.0.0.1)").empty());
    EXPECT_EQ(ForeignAddresses("https://dynamodb.ap-northeast-2.amazonaws.com/ and 10.0.0.2"),
              (std::vector<std::string>{"https://dynamodb.ap-northeast-2.amazonaws.com", "10.0.0.2"}));
}

struct ContinueOffers {
    int popups = 0;   // result popups, by their score event
    int offered = 0;  // of them, those opened on a first death with a rewarded video loaded
};

// The result popup offers the continue when the stage has not been continued and a video is
// ready; the trace shows both: the `ad` lines of the video networks and the popup's score event.
ContinueOffers CountContinueOffers(const std::string& trace) {
    ContinueOffers counts;
    bool videoReady = false;
    std::istringstream in(trace);
    for (std::string text; std::getline(in, text);) {
        const json line = json::parse(text);
        const bool video = line.at("k") == "ad" && (line.at("kind") == "rewarded" || line.at("kind") == "video");
        if (video && line.at("call") == "load") videoReady = videoReady || line.at("result") == "loaded";
        if (video && line.at("call") == "show") videoReady = false;
        if (line.at("k") == "analytics" && line.at("event") == "score") {
            ++counts.popups;
            counts.offered += videoReady && line.at("params").at("continued") == false;
        }
    }
    return counts;
}

TEST_F(BotRunTest, OnlineTheResultPopupOffersTheContinueByVideoAtEachFirstDeath) {
    const std::string settings = test::WriteLoopbackSettings(dir.path() / "online.json").string();
    const auto r = Run({"--headless", "--online-settings", settings, "--bot", "--seed", "3", "--frames", "36000",
                        "--trace", Path("online.jsonl"), "--data-dir", Path("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string trace = test::ReadFile(Path("online.jsonl"));
    int deaths = 0;
    for (const json& line : Lines(trace, "state")) deaths += line.at("to") == "Death";
    EXPECT_GE(deaths, 2);
    const ContinueOffers online = CountContinueOffers(trace);
    EXPECT_EQ(online.popups, deaths);
    EXPECT_EQ(online.offered, online.popups);
    // The loopback settings were used: the cloud was asked, on 127.0.0.1 and nowhere else.
    EXPECT_NE(trace.find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(ForeignAddresses(trace + r.out + r.err), std::vector<std::string>{});
    // Offline the same popups offer nothing.
    ASSERT_EQ(botRun->exitCode, 0) << botRun->err;
    const ContinueOffers offline = CountContinueOffers(botTrace);
    EXPECT_GE(offline.popups, 2);
    EXPECT_EQ(offline.offered, 0);
}

TEST_F(BotRunTest, ABadOnlineSettingsFileStopsBeforeTheRunNamingIt) {
    std::ofstream(Path("notjson.json")) << "{ not json";
    std::ofstream(Path("nokey.json")) << R"({"apiBaseUrl": "http://127.0.0.1:1/", "region": "local"})";
    const std::vector<std::pair<std::string, std::string>> cases{{Path("missing.json"), "cannot read"},
                                                                 {Path("notjson.json"), "is not JSON"},
                                                                 {Path("nokey.json"), "\"identityPoolId\""}};
    for (const auto& [file, problem] : cases) {
        const auto r = Run({"--headless", "--online-settings", file, "--frames", "5", "--data-dir", Path("data")});
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(problem), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("data")));
}

TEST_F(BotRunTest, ARecordedBotRunReplaysToTheSameTraceByteForByte) {
    ASSERT_EQ(botRun->exitCode, 0) << botRun->err;
    // The same data directory path, fresh, as the recorded run had it.
    std::filesystem::remove_all(SharedPath("data"));
    const auto r = Run({"--replay", SharedPath("bot.rec"), "--offline", "--trace", Path("replay.jsonl"), "--data-dir",
                        SharedPath("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string replayed = test::ReadFile(Path("replay.jsonl"));
    ASSERT_FALSE(replayed.empty());
    EXPECT_TRUE(replayed == botTrace) << "the replay's trace differs from the recorded run's";
}

TEST_F(BotRunTest, TheSameSeedGivesTheSameBotRun) {
    std::vector<std::string> traces;
    for (const char* seed : {"8", "8", "9"}) {
        std::filesystem::remove_all(Path("data"));
        const auto r = Run({"--headless", "--offline", "--bot", "--seed", seed, "--frames", "4000", "--trace",
                            Path("t.jsonl"), "--data-dir", Path("data")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        traces.push_back(test::ReadFile(Path("t.jsonl")));
    }
    EXPECT_FALSE(Lines(traces[0], "kill").empty());
    EXPECT_TRUE(traces[0] == traces[1]);
    EXPECT_FALSE(traces[0] == traces[2]);
}

TEST_F(BotRunTest, AScriptedRunReplaysToTheSameTrace) {
    std::ofstream(Path("s.txt")) << "wait 20\nplay\nwait 200\npointer down 540 500\nwait 1\npointer move 740 500\n"
                                    "wait 1\npointer up 740 500\nkey up down\nwait 2\nkey up up\nkey space press\n"
                                    "wait 30\nfocus lost\nwait 2\nfocus gained\nkey escape press\nwait 30\n";
    const auto recorded = Run({"--headless", "--offline", "--seed", "11", "--script", Path("s.txt"), "--trace",
                               Path("a.jsonl"), "--record", Path("s.rec"), "--data-dir", Path("data")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::filesystem::remove_all(Path("data"));
    const auto replayed =
        Run({"--replay", Path("s.rec"), "--offline", "--trace", Path("b.jsonl"), "--data-dir", Path("data")});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string a = test::ReadFile(Path("a.jsonl"));
    // The script played: a shot from the swipe and one from the keys, then the back key paused.
    int shots = 0;
    for (const json& line : Lines(a, "sound")) shots += line.at("id") == "weapon";
    EXPECT_EQ(shots, 2);
    std::vector<std::string> states;
    for (const json& line : Lines(a, "state")) states.push_back(line.at("to"));
    EXPECT_NE(std::find(states.begin(), states.end(), "Pause"), states.end());
    EXPECT_TRUE(a == test::ReadFile(Path("b.jsonl")));
    EXPECT_NE(test::ReadFile(Path("s.rec")).find(" play\n"), std::string::npos);
}

TEST_F(BotRunTest, AMalformedRecordingStopsTheRunNamingTheLine) {
    std::ofstream(Path("bad.rec")) << "orbitguard-input 1 seed 3\n10 pointer down 1 2\n5 key space press\n";
    const auto r = Run({"--replay", Path("bad.rec"), "--trace", Path("t.jsonl"), "--data-dir", Path("data")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("bad.rec: line 3: "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("data")));
}

TEST_F(BotRunTest, AReplayTakesNoOtherDriverNorSeed) {
    std::ofstream(Path("ok.rec")) << "orbitguard-input 1 seed 3\n5 end\n";
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--bot"}, {"--seed", "4"}, {"--script", Path("ok.rec")}}) {
        std::vector<std::string> args{"--replay", Path("ok.rec"), "--offline", "--data-dir", Path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args).exitCode, 2) << extra[0];
    }
    EXPECT_EQ(Run({"--replay", Path("ok.rec"), "--offline", "--data-dir", Path("data")}).exitCode, 0);
}

}  // namespace
}  // namespace og

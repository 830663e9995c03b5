// The program run headless through the lobby as a player would: the lobby page at start-up,
// the exit question on the back key and its cancel, then Go, the stage HUD and the pause.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;
using test::OfKind;

class LobbyRunTest : public ::testing::Test {
protected:
    std::vector<json> Run(const std::string& script) {
        std::ofstream(dir.path() / "s.txt", std::ios::binary) << script;
        const auto r = test::RunProcess(ORBITGUARD_BINARY,
                                        {"--headless", "--offline", "--seed", "3", "--script", Path("s.txt"), "--trace",
                                         Path("t.jsonl"), "--data-dir", Path("data")},
                                        dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return test::ReadJsonLines(Path("t.jsonl"));
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Where each of the settled lobby's widgets sits ([x, y, w, h] from the top-left) in a
    // window of `size` showing a screen of that size, on SDL's dummy drivers.
    std::map<std::string, json> LobbyRects(const std::string& size, const std::vector<std::string>& extra) {
        std::ofstream(dir.path() / "w.txt") << "wait 60\n";
        const std::string dump = Path("dump-" + size + ".jsonl");
        std::vector<std::string> args{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", ORBITGUARD_BINARY};
        args.insert(args.end(), {"--window", size, "--screen", size, "--offline", "--script", Path("w.txt"),
                                 "--ui-dump", dump, "--data-dir", Path("data-" + size)});
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = test::RunProcess("/usr/bin/env", args, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::map<std::string, json> rects;
        const auto dumps = test::ReadJsonLines(dump);
        if (dumps.empty()) return rects;
        for (const json& widget : dumps.back().at("widgets"))
            if (widget.at("path").get<std::string>().starts_with("UI Root/Lobby/"))
                rects[widget.at("name").get<std::string>()] = widget.at("rect");
        return rects;
    }
    test::TempDir dir;
};

TEST_F(LobbyRunTest, StartUpReachesTheLobbyWhereTheBackKeyAsksAndASecondOneCancels) {
    const auto trace = Run("wait 40\nkey escape press\nwait 3\nkey escape press\nwait 10\nquit\n");
    const auto pages = OfKind(trace, "page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]["type"], "LoginPageUi");
    EXPECT_EQ(pages[1]["type"], "Lobby");
    EXPECT_EQ(pages[1]["root"], "GameUiCtrl");

    const auto opened = OfKind(trace, "popup_open");
    const auto closed = OfKind(trace, "popup_close");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "MsgPopup");
    EXPECT_EQ(opened[0]["depth"], 100);
    EXPECT_EQ(closed[0]["idx"], opened[0]["idx"]);
    EXPECT_EQ(closed[0]["result"], "kCancel");
    EXPECT_GT(closed[0]["f"].get<int>(), opened[0]["f"].get<int>());
    // Cancelled, the run went on to the script's own quit ten frames later.
    const auto quits = OfKind(trace, "quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_GE(quits[0]["f"].get<int>(), closed[0]["f"].get<int>() + 5);
}

TEST_F(LobbyRunTest, GoLeadsToTheStageHudAndItsPauseButtonPauses) {
    const auto trace = Run("wait 40\nclick GoBt\nwait 400\nclick UI Root/Stage/PauseBt\nwait 3\nquit\n");
    const auto pages = OfKind(trace, "page");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2]["type"], "Stage");
    std::vector<std::string> states;
    for (const json& line : OfKind(trace, "state")) states.push_back(line["to"]);
    const std::vector<std::string> expected{"Idle", "TransToPlay", "Playing", "Pause"};
    ASSERT_GE(states.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4), expected);
}

TEST_F(LobbyRunTest, AnUndefendedStageEndsInTheResultAndTheLobbyComesBack) {
    const auto trace = Run("wait 40\nclick GoBt\nwait 2400\nquit\n");
    std::vector<std::string> pages;
    for (const json& line : OfKind(trace, "page")) pages.push_back(line["type"]);
    EXPECT_EQ(pages, (std::vector<std::string>{"LoginPageUi", "Lobby", "Stage", "Lobby"}));
    const auto opened = OfKind(trace, "popup_open");
    const auto closed = OfKind(trace, "popup_close");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "GameResultPopup");
    EXPECT_LT(closed[0]["f"].get<int>(), OfKind(trace, "page").back()["f"].get<int>());
    EXPECT_EQ(OfKind(trace, "state").back()["to"], "Idle");
}

TEST_F(LobbyRunTest, ThePlayLineOpensTheStagePageEvenDuringTheOpeningFade) {
    const auto trace = Run("wait 10\nplay\nwait 5\nquit\n");
    const auto pages = OfKind(trace, "page");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1]["type"], "Lobby");
    EXPECT_EQ(pages[2]["type"], "Stage");
    int roundStart = -1;
    for (const json& line : OfKind(trace, "state"))
        if (line["to"] == "TransToPlay") roundStart = line["f"];
    EXPECT_EQ(pages[2]["f"], roundStart);  // in the frame the round starts
}

// On a screen taller than 9:16 with an automatic aspect the counters keep their distance
// from the top edge and the lowest row of buttons theirs from the bottom one, as on the 9:16
// phone; the start button stays where it was against the middle.
TEST_F(LobbyRunTest, OnATallScreenTheCountersAndTheLowestRowKeepToTheEdges) {
    const auto phone = LobbyRects("1080x1920", {});
    const auto tall = LobbyRects("1080x2340", {"--auto-aspect"});
    const auto top = [](const json& rect) { return rect[1].get<float>(); };
    const auto bottom = [](const json& rect, float window) {
        return window - rect[1].get<float>() - rect[3].get<float>();
    };
    for (const char* name : {"MoneySp", "MoneyLb", "RankingSp", "RankingLb", "BestScoreTitleLb", "BestScoreLb"}) {
        ASSERT_TRUE(phone.contains(name) && tall.contains(name)) << name;
        EXPECT_NEAR(top(tall.at(name)), top(phone.at(name)), 1.0f) << name;
    }
    for (const char* name : {"CollectionBt", "RankingBt", "OptionBt"}) {
        ASSERT_TRUE(phone.contains(name) && tall.contains(name)) << name;
        EXPECT_NEAR(bottom(tall.at(name), 2340), bottom(phone.at(name), 1920), 1.0f) << name;
    }
    ASSERT_TRUE(phone.contains("GoBt") && tall.contains("GoBt"));
    EXPECT_NEAR(top(tall.at("GoBt")) - 2340 / 2, top(phone.at("GoBt")) - 1920 / 2, 1.0f);
}

}  // namespace
}  // namespace og

// An undefended stage through the program, online and offline: the death state, the result
// popup two seconds on, its five-second countdown, the count and the way to the lobby, all
// read from the trace.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

class ResultRunTest : public ::testing::TestWithParam<bool> {
protected:
    // Plays a stage nobody defends and returns the trace.
    std::vector<json> Run(bool offline) {
        std::ofstream(dir.path() / "s.txt") << "wait 10\nplay\nwait 2400\nquit\n";
        std::vector<std::string> args{"--headless", "--seed",        "5",          "--script",  Path("s.txt"),
                                      "--trace",    Path("t.jsonl"), "--data-dir", Path("data")};
        if (offline) args.push_back("--offline");
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return test::ReadJsonLines(Path("t.jsonl"));
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // The frames of the lines that match.
    template <class Match>
    static std::vector<int> FramesOf(const std::vector<json>& lines, Match match) {
        std::vector<int> frames;
        for (const json& line : lines)
            if (match(line)) frames.push_back(line["f"].get<int>());
        return frames;
    }
    test::TempDir dir;
};

TEST_P(ResultRunTest, TheResultOpensOnce120FramesAfterDeathAndLeadsToTheLobbyAfterTheCountdown) {
    const bool offline = GetParam();
    const auto lines = Run(offline);
    const auto deaths = FramesOf(lines, [](const json& j) { return j["k"] == "state" && j["to"] == "Death"; });
    const auto opens = FramesOf(lines, [](const json& j) { return j["k"] == "popup_open"; });
    const auto closes = FramesOf(lines, [](const json& j) {
        return j["k"] == "popup_close" && j["type"] == "GameResultPopup" && j["result"] == "kCancel";
    });
    const auto lobby = FramesOf(lines, [](const json& j) { return j["k"] == "post" && j["evt"] == "GoToLobby"; });
    ASSERT_EQ(deaths.size(), 1u);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0], deaths[0] + 120);
    // Nobody scored: the countdown's 5 s, no counting frames, then 1 s before closing.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], opens[0] + 360);
    ASSERT_EQ(lobby.size(), 1u);
    EXPECT_EQ(lobby[0], closes[0]);
    const auto scores = FramesOf(lines, [](const json& j) { return j["k"] == "analytics" && j["event"] == "score"; });
    EXPECT_EQ(scores.size(), 1u);
    const auto shows = FramesOf(lines, [](const json& j) { return j["k"] == "ad" && j["call"] == "show"; });
    EXPECT_TRUE(shows.empty());  // nobody asked for a video
}

INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, ResultRunTest, ::testing::Bool());

}  // namespace
}  // namespace og

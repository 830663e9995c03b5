// A whole stage through the binary: the script's "play" starts it, nobody shoots, the units
// wear the planet down and the death state asks for the result.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using json = nlohmann::json;

// Runs the game's binary headless as a separate process on a script, then judges it by exit code,
// error output and the trace it wrote. Run has to come before Trace, which reads the file left by
// that run. The fixed seed and a data directory of its own keep one run from depending on another.
class PlayScriptTest : public ::testing::Test {
protected:
    test::ProcessResult Run(const std::string& script) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the process starts.
        std::ofstream(dir.path() / "s.txt", std::ios::binary) << script;
        return test::RunProcess(ORBITGUARD_BINARY,
                                {"--headless", "--seed", "5", "--script", Path("s.txt"), "--trace", Path("t.jsonl"),
                                 "--data-dir", Path("data")},
                                dir.path());
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::vector<json> Trace(const std::string& kind) const {
        return test::OfKind(test::ReadJsonLines(Path("t.jsonl")), kind);
    }
    test::TempDir dir;
};

TEST_F(PlayScriptTest, AnUndefendedStageEndsInTheResultPopupOnce) {
    const auto r = Run("wait 10\nplay\nwait 2400\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> switches;
    for (const json& line : Trace("state")) switches.push_back(line["to"]);
    // Stops the test here if there are fewer than 4 switches, as the lines below index up to 3.
    // Later switches are allowed.
    ASSERT_GE(switches.size(), 4u);
    EXPECT_EQ(switches[0], "Idle");  // the lobby page opening
    EXPECT_EQ(switches[1], "TransToPlay");
    EXPECT_EQ(switches[2], "Playing");
    EXPECT_EQ(switches[3], "Death");
    EXPECT_FALSE(Trace("spawn").empty());
    int hits = 0;
    // The comparison adds 1 for a hit and 0 for another planet event.
    for (const json& line : Trace("planet")) hits += line["event"] == "hit";
    EXPECT_GE(hits, 1);
    const auto popups = Trace("popup_open");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["type"], "GameResultPopup");
}

TEST_F(PlayScriptTest, ABadPlayLineStopsTheRunBeforeItStarts) {
    const auto r = Run("play now\n");
    EXPECT_EQ(r.exitCode, 2);
    // The error has to name the script line at fault, here the first.
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace og

// The orbitguard program run headless from the outside: scene flow in the trace, exact
// determinism, script commands, and the errors of the command line and of scripts.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>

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

// Each test starts the built binary as a separate process and judges it from outside, by its exit
// code, its captured output and the trace it writes. gtest constructs a new fixture for each test,
// so tests share no files, while two runs inside one test do. Scripts have to be written before
// Run, and the trace is read only after it has returned. The parameterised suites derive from the
// same fixture and run one table row per test. Bad scripts and bad arguments must end in exit code
// 2, an unusable data directory in 1.
class HeadlessRunTest : public ::testing::Test {
protected:
    test::ProcessResult Run(std::vector<std::string> args) {
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a Run that follows sees the whole text.
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    test::TempDir dir;
};

TEST_F(HeadlessRunTest, LoadsPreGameThenGameSceneAndQuitsAfterTheFrames) {
    const auto r =
        Run({"--headless", "--frames", "300", "--seed", "7", "--trace", Path("t.jsonl"), "--data-dir", Path("data")});
    // ASSERT rather than EXPECT: after a failed run there may be no usable trace to read, and
    // r.err is the better report.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto trace = test::ReadJsonLines(Path("t.jsonl"));
    const auto scenes = OfKind(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "PreGameScene");
    EXPECT_EQ(scenes[1]["name"], "GameScene");
    EXPECT_LT(scenes[0]["f"].get<int>(), scenes[1]["f"].get<int>());
    ASSERT_FALSE(trace.empty());
    const auto quits = OfKind(trace, "quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["f"], 300);
    // The only line after the main loop's end is the records' save at quit.
    EXPECT_EQ(trace.back()["k"], "save");
    EXPECT_EQ(trace.back()["f"], 300);
    for (const json& line : trace) {
        ASSERT_TRUE(line.contains("f"));
        ASSERT_TRUE(line.contains("k"));
    }
    EXPECT_FALSE(OfKind(trace, "log").empty());
}

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveTheSameTraceBytes) {
    // The waits add up to 20 + 30 + 30 = 80 frames, the half second counting as 30. Focus changes
    // and a key press lie between them, so input handling is compared too.
    Write("s.txt", "wait 20\nfocus lost\nwait 0.5s\nfocus gained\nkey escape press\nwait 30\nquit\n");
    std::string traces[2];
    for (std::string& trace : traces) {
        // The first run saves records when it quits; left in place, they would give the second run
        // a different starting state.
        std::filesystem::remove_all(dir.path() / "data");
        // Offline: online, the lobby asks the cloud for a house ad, whose answer comes at a
        // wall-clock moment.
        const auto r = Run({"--headless", "--seed", "11", "--script", Path("s.txt"), "--trace", Path("t.jsonl"),
                            "--data-dir", Path("data"), "--offline"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Both runs write to the same path, so the bytes must be taken before the next pass
        // overwrites them.
        trace = test::ReadFile(Path("t.jsonl"));
    }
    // Two empty traces would compare equal and prove nothing.
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(HeadlessRunTest, ScriptEndsTheRunAtItsQuitAfterItsWaits) {
    Write("s.txt", "# half a second, then ten frames\nwait 0.5s\nwait 10   # trailing comment\nquit\n");
    const auto r = Run({"--headless", "--script", Path("s.txt"), "--trace", Path("t.jsonl"), "--data-dir", Path("d")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto trace = test::ReadJsonLines(Path("t.jsonl"));
    // 30 frames of waiting, then 10; the quit at the start of frame 41 ends the run before it.
    const auto quits = OfKind(trace, "quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["f"], 40);
}

TEST_F(HeadlessRunTest, ScriptRunningOutEndsTheRun) {
    Write("s.txt", "wait 5\n");
    const auto r = Run({"--headless", "--script", Path("s.txt"), "--trace", Path("t.jsonl"), "--data-dir", Path("d")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no quit in the script, the last trace line still carries frame 5, the length of the
    // single wait.
    EXPECT_EQ(test::ReadJsonLines(Path("t.jsonl")).back()["f"], 5);
}

struct BadScript {
    const char* text;
    const char* expected;  // part of the message
};

// Joining the fixture with WithParamInterface gives the TEST_P body Run, Write and Path as well as
// GetParam.
class BadScriptTest : public HeadlessRunTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadScriptTest, StopsWithTheLineNumberAndExitCode2) {
    Write("s.txt", GetParam().text);
    const auto r = Run({"--headless", "--script", Path("s.txt"), "--trace", Path("t.jsonl"), "--data-dir", Path("d")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    // The first case opens with a valid wait, yet no scene may appear: the script has to be
    // refused as a whole before the first scene loads.
    EXPECT_EQ(test::ReadFile(Path("t.jsonl")).find("\"scene\""), std::string::npos) << "nothing may run";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScriptTest,
                         ::testing::Values(BadScript{"wait 1\njump\n", "line 2: unknown command: jump"},
                                           BadScript{"wait x\n", "line 1: bad number of frames"},
                                           BadScript{"\n\nwait -1s\n", "line 3: bad number of seconds"},
                                           BadScript{"key tab press\n", "line 1: unknown key: tab"},
                                           BadScript{"key escape hold\n", "line 1: expected down, up or press"},
                                           BadScript{"focus maybe\n", "line 1: expected lost or gained"},
                                           BadScript{"quit now\n", "line 1: usage: quit"}));

struct BadArgs {
    std::vector<std::string> args;
};

class BadArgsTest : public HeadlessRunTest, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(BadArgsTest, ExitsWith2AndAMessage) {
    // The cases pass neither --headless nor a data directory, so they count on being refused
    // before the game starts.
    const auto r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("orbitguard:"), std::string::npos) << r.err;
}

// Zero frames is a well-formed number but still refused, and --seed stands last so that its value
// is missing.
INSTANTIATE_TEST_SUITE_P(Cases, BadArgsTest,
                         ::testing::Values(BadArgs{{"--nope"}}, BadArgs{{"--frames", "abc"}},
                                           BadArgs{{"--frames", "0"}}, BadArgs{{"--lang", "fr"}}, BadArgs{{"--seed"}},
                                           BadArgs{{"--script", "/no/such/script.txt"}}, BadArgs{{"extra"}}));

TEST_F(HeadlessRunTest, HelpListsTheOptionsAndExits0) {
    const auto r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--trace", "--script", "--offline", "--lang"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(HeadlessRunTest, UnwritableDataDirectoryFailsWithExit1) {
    // A regular file takes the place of the parent directory, so "file/sub" cannot be created
    // whatever rights the user running the test has.
    Write("file", "x");
    const auto r = Run({"--headless", "--frames", "1", "--data-dir", Path("file") + "/sub"});
    // The arguments themselves are well formed, hence 1 and not the 2 of a usage error.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("orbitguard:"), std::string::npos);
}

}  // namespace
}  // namespace og

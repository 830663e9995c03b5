// A scenario script with --window plays in the desktop window (SDL's dummy video driver
// here) instead of headless, and still ends the run when it ends; there the sign-in prompt
// waits for the player unless the options answer it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/LoopbackSettingsFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

// Sets an environment variable for the test's life (children inherit it).
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~EnvVar() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// N of the program's closing line "orbitguard: ran N frames, ...", or -1.
int FramesRun(const std::string& out) {
    const std::string mark = "orbitguard: ran ";
    const size_t at = out.find(mark);
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + mark.size());
}

// Every run on SDL's dummy drivers, from the script s.script in a folder of the test's own.
class WindowScriptRunTest : public ::testing::Test {
protected:
    void WriteScript(const std::string& script) const { std::ofstream(dir.path() / "s.script") << script; }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Runs the script against the closed loopback cloud, each run with a data folder of its
    // own, and gives its trace.
    std::vector<nlohmann::json> RunOnline(const std::vector<std::string>& extra) {
        if (!std::filesystem::exists(Path("online.json"))) test::WriteLoopbackSettings(Path("online.json"));
        const std::string run = std::to_string(++_runs);
        std::vector<std::string> args{
            "--script",          Path("s.script"),    "--data-dir", Path("data" + run),
            "--online-settings", Path("online.json"), "--trace",    Path("trace" + run + ".jsonl")};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return test::ReadJsonLines(Path("trace" + run + ".jsonl"));
    }

    EnvVar video{"SDL_VIDEODRIVER", "dummy"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    test::TempDir dir;

private:
    int _runs = 0;
};

TEST_F(WindowScriptRunTest, AScriptWithAWindowSizePlaysInTheWindow) {
    WriteScript("wait 20\nkey escape press\nwait 10\n");
    const std::vector<std::string> common{"--script", (dir.path() / "s.script").string(), "--data-dir",
                                          (dir.path() / "data").string()};

    std::vector<std::string> windowed = common;
    windowed.insert(windowed.end(), {"--window", "270x480"});
    const auto shown = test::RunProcess(ORBITGUARD_BINARY, windowed, dir.path());
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Window open"), std::string::npos) << shown.out;

    const auto headless = test::RunProcess(ORBITGUARD_BINARY, common, dir.path());
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.out.find("Window open"), std::string::npos) << "without --window a script runs headless";
    EXPECT_EQ(FramesRun(shown.out), FramesRun(headless.out)) << "the same script, the same frames";
    EXPECT_EQ(FramesRun(headless.out), 30) << "20 frames, the key, 10 frames";
}

TEST_F(WindowScriptRunTest, TheWindowLeavesTheSignInPromptToThePlayerUnlessTheOptionsAnswerIt) {
    WriteScript("wait 3s\nclick RankingBt\nwait 30\n");
    struct Case {
        std::vector<std::string> args;
        const char* answer;  // the prompt's last result in the trace
    };
    const Case cases[] = {
        {{"--window", "270x480"}, "shown"},
        {{"--window", "270x480", "--signin", "decline"}, "declined"},
        {{"--window", "270x480", "--signin", "accept"}, "accepted"},
        {{"--window", "270x480", "--record", (dir.path() / "run.rec").string()}, "accepted"},
        {{}, "accepted"},  // headless
    };
    for (const Case& c : cases) {
        std::string answer = "none";
        for (const auto& line : RunOnline(c.args))
            if (line.value("k", "") == "service" && line.value("call", "") == "sign_in_prompt")
                answer = line.value("result", "");
        EXPECT_EQ(answer, c.answer) << ::testing::PrintToString(c.args);
    }
}

// In a window a script's clicks and keys are the window's own mouse and key events: the
// sign-in prompt (asked for by the ranking button) keeps the settings button's click from the
// lobby until Escape answers "Not now", as it would a player's. Headless, nothing covers the
// lobby: the click opens the settings, Escape closes them.
TEST_F(WindowScriptRunTest, AWindowedScriptsInputComesThroughTheWindowAsAPlayersDoes) {
    WriteScript(
        "wait 3s\nclick RankingBt\nwait 30\nclick OptionBt\nwait 10\nkey escape press\nwait 10\n"
        "click OptionBt\nwait 10\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;  // the prompt's answers and the popups opened
    };
    const Case cases[] = {
        {{"--window", "270x480"}, {"prompt shown", "prompt declined", "open OptionLobbyPopup"}},
        {{}, {"prompt shown", "prompt accepted", "open OptionLobbyPopup", "open OptionLobbyPopup"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        for (const auto& line : RunOnline(c.args)) {
            if (line.value("k", "") == "service" && line.value("call", "") == "sign_in_prompt")
                seen.push_back("prompt " + line.value("result", ""));
            if (line.value("k", "") == "popup_open") seen.push_back("open " + line.value("type", ""));
        }
        EXPECT_EQ(seen, c.expected) << ::testing::PrintToString(c.args);
    }
}

// A windowed run's recording, replayed headless, gives the same trace: the window's pointer
// and keys were recorded as they reached the game. Only the window's opening line differs.
TEST_F(WindowScriptRunTest, ARecordedWindowedRunReplaysHeadlessWithTheSameTrace) {
    WriteScript(
        "wait 60\nclick OptionBt\nwait 10\nkey escape press\nwait 10\nplay\n"
        "wait 300\npointer down 540 500\nwait 2\npointer move 740 500\nwait 2\n"
        "pointer up 740 500\nwait 30\nkey down press\nkey space press\nwait 30\n");
    const auto data = (dir.path() / "data").string();
    const auto recorded =
        test::RunProcess(ORBITGUARD_BINARY,
                         {"--window", "270x480", "--script", (dir.path() / "s.script").string(), "--offline", "--seed",
                          "4", "--data-dir", data, "--trace", (dir.path() / "window.jsonl").string(), "--record",
                          (dir.path() / "run.rec").string()},
                         dir.path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::filesystem::remove_all(data);
    const auto replayed = test::RunProcess(ORBITGUARD_BINARY,
                                           {"--replay", (dir.path() / "run.rec").string(), "--offline", "--data-dir",
                                            data, "--trace", (dir.path() / "replay.jsonl").string()},
                                           dir.path());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;

    std::vector<nlohmann::json> window = test::ReadJsonLines(dir.path() / "window.jsonl");
    std::erase_if(window, [](const nlohmann::json& line) {
        return line.value("k", "") == "log" && line.value("text", "").starts_with("Window open");
    });
    const std::vector<nlohmann::json> replay = test::ReadJsonLines(dir.path() / "replay.jsonl");
    EXPECT_EQ(window, replay);
    // The run did what the script asked, through the window: the settings opened and closed
    // by the back key, and two shots (a drag to the right, then the down key).
    std::vector<std::string> seen;
    for (const auto& line : replay) {
        const std::string kind = line.value("k", "");
        if (kind == "popup_open" || kind == "popup_close") seen.push_back(kind);
        if (kind == "shot") seen.push_back("shot " + std::to_string(line.value("angle", 0)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"popup_open", "popup_close", "shot -90", "shot 180"}));
}

}  // namespace
}  // namespace og

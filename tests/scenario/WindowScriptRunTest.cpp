// A scenario script with --window plays in the desktop window (SDL's dummy video driver
// here) instead of headless, and still ends the run when it ends; there the sign-in prompt
// waits for the player unless the options answer it.

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(WindowScriptRunTest, AScriptWithAWindowSizePlaysInTheWindow) {
    EnvVar video("SDL_VIDEODRIVER", "dummy");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    std::ofstream(dir.path() / "s.script") << "wait 20\nkey escape press\nwait 10\n";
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

TEST(WindowScriptRunTest, TheWindowLeavesTheSignInPromptToThePlayerUnlessTheOptionsAnswerIt) {
    EnvVar video("SDL_VIDEODRIVER", "dummy");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    std::ofstream(dir.path() / "s.script") << "wait 3s\nclick RankingBt\nwait 30\n";
    const std::string settings = test::WriteLoopbackSettings(dir.path() / "online.json").string();
    struct Case {
        std::vector<std::string> args;
        const char* answer;  // the prompt's last result in the trace
    };
    const Case cases[] = {
        {{"--window", "270x480"}, "shown"},
        {{"--window", "270x480", "--signin", "decline"}, "declined"},
        {{"--window", "270x480", "--signin", "accept"}, "accepted"},
        {{"--window", "270x480", "--record", "run.rec"}, "accepted"},
        {{}, "accepted"},  // headless
    };
    int run = 0;
    for (const Case& c : cases) {
        const auto trace = dir.path() / ("trace" + std::to_string(++run) + ".jsonl");
        std::vector<std::string> args{"--script",          (dir.path() / "s.script").string(),
                                      "--data-dir",        (dir.path() / ("data" + std::to_string(run))).string(),
                                      "--online-settings", settings,
                                      "--trace",           trace.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string answer = "none";
        for (const auto& line : test::ReadJsonLines(trace))
            if (line.value("k", "") == "service" && line.value("call", "") == "sign_in_prompt")
                answer = line.value("result", "");
        EXPECT_EQ(answer, c.answer) << run;
    }
}

}  // namespace
}  // namespace og

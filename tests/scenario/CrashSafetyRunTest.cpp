// What survives a run killed with SIGKILL, and what a run does when the files it writes fail:
// the gold of a round and its best score are in the store the moment the round's gold is
// banked (offline, no ads), the log lines already printed are on standard output, a write
// error on the trace, the recording or the frame times stops the run with exit 1 naming the
// file, and the cut recording says so when it is replayed.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/AccountData.h"
#include "state/InvenData.h"
#include "state/SaveMgr.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

class CrashSafetyRunTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    // Starts the game with its standard output in "stdout.txt"; the caller kills it.
    pid_t Start(const std::vector<std::string>& args) {
        std::vector<std::string> all{ORBITGUARD_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // The first trace line that `match` accepts, waiting for it up to a minute.
    template <class Match>
    std::optional<json> WaitForLine(const std::string& trace, Match match) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            std::istringstream lines(test::ReadFile(trace));
            for (std::string line; std::getline(lines, line);) {
                const json parsed = json::parse(line, nullptr, false);
                if (!parsed.is_discarded() && match(parsed)) return parsed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    static void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    test::TempDir dir;
};

TEST_F(CrashSafetyRunTest, KilledRightAfterARoundsGoldIsBankedTheGoldAndBestScoreAreKept) {
    const std::string trace = Path("t.jsonl");
    const pid_t game = Start({"--headless", "--offline", "--bot", "--seed", "11", "--frames", "100000000", "--trace",
                              trace, "--data-dir", Path("data")});
    const auto gold = WaitForLine(trace, [](const json& j) { return j["k"] == "gold"; });
    const auto saved = WaitForLine(trace, [](const json& j) { return j["k"] == "save" && j["at"] == "gold"; });
    Kill(game);
    ASSERT_TRUE(gold && saved) << "no round's gold was banked";
    ASSERT_GT(gold->at("amount").get<int>(), 0) << "the bot scored nothing";

    engine::PreferenceStore store(dir.path() / "data" / "prefs.sqlite");
    engine::Runtime runtime;  // the game saves to the runtime's store
    runtime.SetPreferences(&store);
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_money, gold->at("total").get<int>());
    EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, gold->at("amount").get<int>());

    // Each line the game logged before the kill reached its standard output.
    EXPECT_NE(test::ReadFile(Path("stdout.txt")).find("[info] GameMgr UninitMember Complete!"), std::string::npos);
}

TEST_F(CrashSafetyRunTest, AnOutputFileThatCannotBeWrittenStopsTheRunNamingIt) {
    const std::pair<std::string, std::string> outputs[] = {
        {"--trace", "cannot write the trace file /dev/full"},
        {"--record", "cannot write the recording /dev/full"},
        {"--frame-times", "cannot write the frame times to /dev/full"},
    };
    for (const auto& [option, why] : outputs) {
        const auto r = test::RunProcess(
            ORBITGUARD_BINARY,
            {"--headless", "--offline", "--frames", "600", "--data-dir", Path("data"), option, "/dev/full"},
            dir.path());
        EXPECT_EQ(r.exitCode, 1) << option;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
}

TEST_F(CrashSafetyRunTest, ARecordingCutShortSaysSoWhenReplayed) {
    const std::string recording = Path("run.rec");
    const std::string trace = Path("t.jsonl");
    const pid_t game = Start({"--headless", "--offline", "--bot", "--seed", "3", "--frames", "100000000", "--record",
                              recording, "--trace", trace, "--data-dir", Path("data")});
    ASSERT_TRUE(WaitForLine(trace, [](const json& j) { return j["k"] == "state" && j["to"] == "Playing"; }));
    Kill(game);
    const auto r =
        test::RunProcess(ORBITGUARD_BINARY, {"--replay", recording, "--data-dir", Path("replay")}, dir.path());
    EXPECT_NE(r.err.find("the recording has no end line: the run that wrote it was cut short"), std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace og

// Saves that fail during play, with real faults: another process holding the store's write
// lock, and a full disk (the file size limit, with SIGXFSZ ignored, in a child process).
// A failed save costs the frame a few milliseconds, is retried with a growing delay, gives
// one log line per cause and one notice, and the next save that succeeds writes the
// records in memory whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Sqlite.h"
#include "state/SaveMgr.h"
#include "support/TraceLines.h"
#include "support/WriteLockHolder.h"

namespace og {
namespace {

using engine::sqlite::StoreFault;

class SaveDuringPlayTest : public test::GameInfoFixture {
protected:
    // Ticks the records' clock frame by frame (1/60 s) up to `until`.
    void RunUntil(GameInfo& info, double until) {
        for (; clock < until; clock += 1.0 / 60) info.Tick(clock);
    }
    int ErrorLines(const engine::LogCapture& log) const {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.level == engine::LogLevel::Error;
        return count;
    }

    double clock = 0;
    std::vector<StoreFault> notices;
};

TEST_F(SaveDuringPlayTest, ALockHeldByAnotherProcessIsRetriedWithoutStallingAndSavedWholeAfter) {
    auto info = std::make_unique<GameInfo>(tables, [&] {
        GameInfoLinks links = outside.Links();
        links.saveFailed = [this](StoreFault fault) { notices.push_back(fault); };
        return links;
    }());
    info->FirstSetting();
    info->SaveData();
    std::optional<test::WriteLockHolder> holder(std::in_place, dir.path() / "prefs.sqlite");

    test::TraceLines trace(dir.path() / "t.jsonl");
    engine::LogCapture log;
    info->invenInfo().AddMoney(250);
    const auto start = std::chrono::steady_clock::now();
    info->SaveData("gold");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(50)) << "a save blocked the frame";
    RunUntil(*info, 40);

    EXPECT_EQ(notices, std::vector<StoreFault>{StoreFault::Locked});
    EXPECT_EQ(ErrorLines(log), 1);
    std::vector<double> delays;
    for (const auto& line : trace.Take("save_failed")) delays.push_back(line.at("retry_in").get<double>());
    EXPECT_EQ(delays, (std::vector<double>{0.5, 1, 2, 4, 8, 16, 30}));

    holder.reset();
    RunUntil(*info, 75);
    EXPECT_FALSE(info->saveRetry().pending());
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory"), info->invenInfo().data());
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_money, tables.values._money + 250);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The player's records are saved again, after 7 failed attempts"));
    EXPECT_EQ(notices.size(), 1u);
}

// The child's steps; its exit code is the number of the first that went wrong.
int FullDiskChild(const std::filesystem::path& storePath) {
    signal(SIGXFSZ, SIG_IGN);
    engine::PreferenceStore store(storePath);
    engine::Runtime runtime;  // the records save to its store
    runtime.SetPreferences(&store);
    test::FixtureRecordTables tables;
    std::vector<StoreFault> notices;
    GameInfoLinks links;
    links.saveFailed = [&](StoreFault fault) { notices.push_back(fault); };
    GameInfo info(tables, links);
    info.FirstSetting();
    info.SaveData();
    engine::LogCapture log;
    // Not one byte more in any file: the next commit cannot grow the journal.
    const auto wal = std::filesystem::file_size(storePath.string() + "-wal");
    const rlimit full{static_cast<rlim_t>(wal), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 1;
    double now = 0;
    for (int round = 0; round < 20; ++round) {
        info.invenInfo().AddMoney(1000);
        info.SaveData("gold");
        for (int frame = 0; frame < 60; ++frame) info.Tick(now += 1.0 / 60);
    }
    if (!info.saveRetry().pending()) return 2;
    if (notices != std::vector<StoreFault>{StoreFault::DiskFull}) return 3;
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    if (errors != 1) return 4;
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &room) != 0) return 5;
    for (int frame = 0; frame < 60 * 31; ++frame) info.Tick(now += 1.0 / 60);
    if (info.saveRetry().pending()) return 6;
    if (SaveMgr::LoadClassData<InvenData>("inventory") != info.invenInfo().data()) return 7;
    return 0;
}

TEST_F(SaveDuringPlayTest, AFullDiskIsRetriedUntilThereIsRoomAndOnlyThenSaved) {
    runtime.SetPreferences(nullptr);
    const std::filesystem::path path = dir.path() / "child" / "prefs.sqlite";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(FullDiskChild(path));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " of FullDiskChild failed";
    engine::PreferenceStore after(path);
    runtime.SetPreferences(&after);
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_money, tables.values._money + 20 * 1000);
    runtime.SetPreferences(&store);
}

}  // namespace
}  // namespace og

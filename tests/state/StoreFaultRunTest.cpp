// The game binary against real store faults at start-up: another process holding the
// write lock, a read-only file, a read-only folder, a full disk, a file of another kind and
// a second instance. Each ends at once with exit 1 and a message that names the folder and
// the cause; reading commands still work on a read-only medium. Faults that need root
// (a private mount namespace, an unprivileged child) skip with the reason when it is missing.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WriteLockHolder.h"

namespace og {
namespace {

using test::ProcessResult;

class StoreFaultRunTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir() const { return dir.path() / "data"; }
    ProcessResult Game(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--offline", "--data-dir", DataDir().string()});
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    ProcessResult Shell(const std::string& command) { return test::RunProcess("/bin/sh", {"-c", command}, dir.path()); }
    // A first run, so the store exists as a player's would.
    void MakeStore() { ASSERT_EQ(Game({"--frames", "3"}).exitCode, 0); }
    static bool IsRoot() { return geteuid() == 0; }
    bool CanUnshareMounts() { return IsRoot() && Shell("unshare -m true").exitCode == 0; }
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
    std::string GameCommand(const std::string& dataDir, const std::string& more) const {
        return Quoted(ORBITGUARD_BINARY) + " --headless --offline --data-dir " + Quoted(dataDir) + " " + more;
    }
    static void ExpectRefusal(const ProcessResult& r, const std::string& folder, const std::string& cause) {
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(folder), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(cause), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
    }

    test::TempDir dir;
};

TEST_F(StoreFaultRunTest, AStoreLockedByAnotherProcessIsRefusedAtOnce) {
    MakeStore();
    const test::WriteLockHolder holder(DataDir() / "prefs.sqlite");
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult r = Game({"--frames", "3"});
    const auto took = std::chrono::steady_clock::now() - start;
    ExpectRefusal(r, DataDir().string(), "prefs.sqlite is locked by another program");
    EXPECT_LT(took, std::chrono::seconds(2)) << "waited for the lock instead of failing";
}

TEST_F(StoreFaultRunTest, AReadOnlyStoreFileIsRefusedAsReadOnly) {
    if (!IsRoot() || Shell("command -v setpriv").exitCode != 0) GTEST_SKIP() << "needs root and setpriv";
    MakeStore();
    // Root writes whatever the permission bits say: the game runs as nobody, who may write
    // the folder but not the file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(DataDir(), std::filesystem::perms::all);
    std::filesystem::permissions(DataDir() / "orbitguard.lock", std::filesystem::perms::all);
    const ProcessResult r =
        Shell("setpriv --reuid=nobody --regid=nogroup --clear-groups " + GameCommand(DataDir().string(), "--frames 3"));
    ExpectRefusal(r, DataDir().string(), "prefs.sqlite is read-only");
}

TEST_F(StoreFaultRunTest, AReadOnlyMediumIsRefusedForPlayButExportAndTableCheckWork) {
    if (!CanUnshareMounts()) GTEST_SKIP() << "needs root and unshare -m for a read-only bind mount";
    MakeStore();
    const std::string data = DataDir().string();
    const std::string mount =
        "mount --bind " + Quoted(data) + " " + Quoted(data) + " && mount -o remount,bind,ro " + Quoted(data) + " && ";
    const ProcessResult play = Shell("unshare -m sh -c " + Quoted(mount + GameCommand(data, "--frames 3")));
    ExpectRefusal(play, data, "read-only");
    const std::string exported = (dir.path() / "save.txt").string();
    const ProcessResult exportRun =
        Shell("unshare -m sh -c " + Quoted(mount + GameCommand(data, "--export-save " + Quoted(exported))));
    EXPECT_EQ(exportRun.exitCode, 0) << exportRun.err;
    EXPECT_NE(test::ReadFile(exported).find(';'), std::string::npos);
    const ProcessResult check =
        Shell("unshare -m sh -c " + Quoted(mount + Quoted(ORBITGUARD_BINARY) + " --check-tables"));
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

TEST_F(StoreFaultRunTest, AFullDiskIsRefusedAsFull) {
    if (!CanUnshareMounts()) GTEST_SKIP() << "needs root and unshare -m for a small tmpfs";
    const std::string mnt = (dir.path() / "small").string();
    std::filesystem::create_directories(mnt);
    const ProcessResult r =
        Shell("unshare -m sh -c " + Quoted("mount -t tmpfs -o size=256k tmpfs " + Quoted(mnt) +
                                           " && dd if=/dev/zero of=" + Quoted(mnt + "/fill") + " bs=4k 2>/dev/null; " +
                                           GameCommand(mnt + "/data", "--frames 3")));
    ExpectRefusal(r, mnt + "/data", "the disk is full");
}

TEST_F(StoreFaultRunTest, AFileThatIsNoStoreIsRefusedAndKept) {
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() / "prefs.sqlite") << "my notes, not a database\n";
    ExpectRefusal(Game({"--frames", "3"}), DataDir().string(), "prefs.sqlite is not a store of this game");
    EXPECT_EQ(test::ReadFile(DataDir() / "prefs.sqlite"), "my notes, not a database\n");
}

TEST_F(StoreFaultRunTest, ASecondInstanceIsRefusedAndTheLockDiesWithTheFirst) {
    MakeStore();
    const std::string trace = (dir.path() / "first.jsonl").string();
    const std::vector<std::string> args{ORBITGUARD_BINARY, "--headless", "--offline", "--data-dir", DataDir().string(),
                                        "--frames",        "100000000",  "--trace",   trace};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // The first holds the lock once its trace has begun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (test::ReadFile(trace).find("\"scene") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const ProcessResult second = Game({"--frames", "3"});
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ExpectRefusal(second, DataDir().string(), "another Orbit Guard is already running");
    // Killed, the first holds nothing: the next run starts.
    EXPECT_EQ(Game({"--frames", "3"}).exitCode, 0);
}

}  // namespace
}  // namespace og

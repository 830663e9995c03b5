// A save killed at any moment leaves the four records as one whole set: this test binary
// is started again in a child mode that saves in a loop, and is killed with SIGKILL at
// random moments; each time the store must open with every record from the same save.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameInfo.h"
#include "state/SaveMgr.h"
#include "support/FixtureRecordTables.h"
#include "support/TempDir.h"

extern char** environ;

namespace og {
namespace {

constexpr const char* kChildStoreVariable = "ORBITGUARD_SAVE_CRASH_STORE";
// The child creates this file once its first save is done, so every kill lands in the loop.
constexpr const char* kReadySuffix = ".saving";

// Every field of every record carries the generation `g` of its save.
void Stamp(GameInfo& info, int g) {
    AccountData account{._score = g, ._ship = g, ._planet = g};
    info.accountInfo().SyncClouadData(RecordText::Encode(account));
    InvenData inventory;
    inventory._money = g;
    inventory._ships = std::vector<int>(static_cast<size_t>(g % 50), g);
    inventory._planets = std::vector<int>{g, g};
    info.invenInfo().SyncClouadData(RecordText::Encode(inventory));
    StoreData store;
    store._ownedList = std::vector<int>{g};
    store._itemToIdTbl = std::map<int, int>{{g, g}};
    info.storeInfo().SyncClouadData(RecordText::Encode(store));
    info.etcInfo().Replace(EtcData{._soundOff = false, ._effectOff = false, ._slideSensitivity = g});
}

// The child: saves generation after generation until it is killed (or a minute passes).
TEST(SaveCrashChild, SavesInALoop) {
    const char* path = std::getenv(kChildStoreVariable);
    if (!path) GTEST_SKIP() << "runs only as the child of SaveCrashTest";
    engine::PreferenceStore store(path);
    engine::Runtime runtime;  // the game saves to the runtime's store
    runtime.SetPreferences(&store);
    test::FixtureRecordTables tables;
    GameInfo info(tables, {});
    info.FirstSetting();
    int g = SaveMgr::LoadClassData<AccountData>("accountData").value_or(AccountData{})._score;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool announced = false;
    while (std::chrono::steady_clock::now() < end) {
        Stamp(info, ++g);
        info.SaveData();
        if (!announced) std::ofstream(std::string(path) + kReadySuffix).put('1');
        announced = true;
    }
}

pid_t StartChild(const std::string& storePath) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildStoreVariable).append("=").append(storePath));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=SaveCrashChild.SavesInALoop";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

TEST(SaveCrashTest, KilledMidSaveTheStoreHoldsOneWholeSetOfRecords) {
    test::TempDir dir;
    const std::string storePath = (dir.path() / "prefs.sqlite").string();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> waitUs(0, 20000);
    int lastGeneration = 0;
    constexpr int kKills = 50;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::filesystem::path ready = storePath + kReadySuffix;
        std::filesystem::remove(ready);
        const pid_t child = StartChild(storePath);
        ASSERT_GT(child, 0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

        engine::PreferenceStore store(storePath);
        engine::Runtime runtime;  // the game saves to the runtime's store
        runtime.SetPreferences(&store);
        const auto account = SaveMgr::LoadClassData<AccountData>("accountData");
        const auto inventory = SaveMgr::LoadClassData<InvenData>("inventory");
        const auto storeData = SaveMgr::LoadClassData<StoreData>("store");
        const auto etc = SaveMgr::LoadClassData<EtcData>("etc");
        ASSERT_EQ(account.has_value(), inventory.has_value()) << "kill " << kill;
        ASSERT_EQ(account.has_value(), storeData.has_value()) << "kill " << kill;
        ASSERT_EQ(account.has_value(), etc.has_value()) << "kill " << kill;
        ASSERT_TRUE(account) << "kill " << kill;
        // The child had committed at least one save of its own before the kill.
        const int g = account->_score;
        EXPECT_GT(g, lastGeneration) << "kill " << kill << ": a committed save was lost";
        EXPECT_EQ(account->_ship, g) << "kill " << kill;
        EXPECT_EQ(inventory->_money, g) << "kill " << kill;
        EXPECT_EQ(inventory->_planets, (std::vector<int>{g, g})) << "kill " << kill;
        EXPECT_EQ(storeData->_ownedList, std::vector<int>{g}) << "kill " << kill;
        EXPECT_EQ(etc->_slideSensitivity, g) << "kill " << kill;
        lastGeneration = g;
    }
}

}  // namespace
}  // namespace og

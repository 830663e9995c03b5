// The game manager's records over the real table loaders: a new player's gold comes from
// the setting table, stored records load even when that table is broken, and a device
// whose defaults cannot be built runs without records instead of saving half of them.

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "state/SaveMgr.h"
#include "support/LoopbackCloud.h"
#include "support/TableDir.h"

namespace og {
namespace {

class GameMgrRecordsTest : public test::StoreFixture {
protected:
    void SetUp() override {
        tables.WriteStartupTables();
        tables.Write("setting", {{"money", 777},
                                 {"planetHp", 9},
                                 {"forcedEng", false},
                                 {"testMode", true},
                                 {"enemySpawnAngles", "0"},
                                 {"itemSpawnAngles", "0"}});
        tables.Write("ship", {{"ship_1", {{"index", 1}, {"price", 0}}}, {"ship_2", {{"index", 2}, {"price", 250}}}});
        tables.Write("planet", {{"planet_1", {{"index", 1}, {"price", 0}}}});
        RegisterGameContent(runtime);
    }
    void TearDown() override { runtime.Shutdown(); }
    GameInfo* StartGame() {
        runtime.LoadSceneAsync("PreGameScene");
        for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 60.0f);
        return GameMgr::Instance()->gameInfo();
    }

    test::TableDir tables{dir.path() / "assets"};
    test::LoopbackCloud cloud;  // the lobby asks for a house ad
};

TEST_F(GameMgrRecordsTest, ANewPlayerGetsTheSettingTablesGoldAndBuysFromTheShipTable) {
    GameInfo* info = StartGame();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->invenInfo().Money(), 777);
    EXPECT_EQ(info->Buy(Res::LoaderType::kShipLoader, "ship_2"), 2);
    EXPECT_EQ(info->invenInfo().Money(), 527);
    EXPECT_TRUE(info->invenInfo().IsFull(Res::LoaderType::kShipLoader));
    EXPECT_TRUE(info->invenInfo().IsFull(Res::LoaderType::kPlanetLoader));
    info->EnterStage(GamePageType::Stage, false);
    EXPECT_EQ(info->battleInfo().PlanetHp(), 9);
    // Saved on the way into the game scene, with the bus posts of the buy delivered or not.
    EXPECT_TRUE(SaveMgr::ExistValue("inventory"));
}

TEST_F(GameMgrRecordsTest, StoredRecordsLoadEvenWhenTheSettingTableIsBroken) {
    SaveMgr::SaveClassData("accountData", AccountData{40, 1, 1});
    InvenData inventory;
    inventory._money = 5;
    SaveMgr::SaveClassData("inventory", inventory);
    SaveMgr::SaveClassData("store", StoreData{});
    SaveMgr::SaveClassData("etc", EtcData{true, false, 2});
    tables.WriteText("setting", "{ broken");
    GameInfo* info = StartGame();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->accountInfo().Score(), 40);
    EXPECT_EQ(info->invenInfo().Money(), 5);
    EXPECT_TRUE(info->etcInfo().SoundOff());
}

TEST_F(GameMgrRecordsTest, WithoutTheDefaultsTheGameRunsWithoutRecordsAndSavesNothing) {
    SaveMgr::SaveClassData("accountData", AccountData{40, 1, 1});  // the inventory is missing
    tables.Remove("setting");
    engine::LogCapture log;
    EXPECT_EQ(StartGame(), nullptr);
    EXPECT_EQ(runtime.activeSceneName(), "GameScene");
    bool logged = false;
    for (const auto& line : log.Lines())
        logged |=
            line.level == engine::LogLevel::Error && line.text.starts_with("The player's records cannot be loaded");
    EXPECT_TRUE(logged);
    runtime.NotifyFocus(false);
    EXPECT_FALSE(SaveMgr::ExistValue("inventory"));
    EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, 40);
}

}  // namespace
}  // namespace og

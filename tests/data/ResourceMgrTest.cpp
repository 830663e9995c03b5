// The owner of the table loaders: created on first request and kept, a failed creation kept
// nowhere and retried, the caption shortcut, the language switch of the caption and image
// tables, and the scene-object helpers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/ResourceMgr.h"
#include "data/ResourceMgrUtil.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/TableDir.h"
#include "support/TempDir.h"
#include "support/VecExpect.h"

namespace og {
namespace {

using nlohmann::ordered_json;

// Each test counts on a manager that has loaded nothing yet: IsOnePersistentInstance expects a
// LoadedCount of 0, and others expect a table to be read on their first request.
class ResourceMgrTest : public ::testing::Test {
protected:
    // Nothing is read here, so a test can still overwrite or remove a table before its first
    // request.
    void SetUp() override { _tables.WriteStartupTables(); }
    void TearDown() override { _runtime.Shutdown(); }

    ResourceMgr& Mgr() { return *ResourceMgr::Instance(); }

    // _tables takes its root from _dir, so _dir has to be declared first.
    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
    engine::Runtime _runtime;
};

TEST_F(ResourceMgrTest, IsOnePersistentInstance) {
    ResourceMgr* first = ResourceMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ResourceMgr::Instance(), first);
    EXPECT_EQ(first->GetLoaderCount(), 3);
    EXPECT_EQ(first->LoadedCount, 0);
}

TEST_F(ResourceMgrTest, LoaderIsCreatedOnFirstRequestAndKept) {
    const auto settings = Mgr().settingLoader();
    EXPECT_TRUE(settings->_testMode);
    // Later edits of the file are not seen: the table was read once.
    _tables.Remove("setting");
    // With the file gone, a second read would fail, so getting the same loader shows that the kept
    // one was returned.
    EXPECT_EQ(Mgr().settingLoader(), settings);
    EXPECT_EQ(ResourceMgrUtil::SettingLoader(), settings);
}

TEST_F(ResourceMgrTest, FailedCreationKeepsNothingAndTheNextRequestTriesAgain) {
    // WriteText stores the file's text as given, so the records are wrapped in the table's name
    // here; Write below is passed the bare records. The record has a price but no index, which the
    // loader requires.
    _tables.WriteText("planet", R"({"planet": {"earth": {"price": 1}}})");
    try {
        Mgr().planetLoader();
        FAIL() << "a planet without index loaded";
    } catch (const Res::TableError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Json/planet: record \"earth\": key \"index\""));
    }
    _tables.Write("planet", ordered_json::parse(R"({"earth": {"index": 1}})"));
    // The lookup goes by index, 1, and finds the record written after the failure. A half-built
    // loader kept from the first request would not have it.
    EXPECT_EQ(Mgr().planetLoader()->GetData(1)->_id, "earth");
}

TEST_F(ResourceMgrTest, EveryLoaderReadsItsOwnTable) {
    _tables.Write("planet", ordered_json::parse(R"({"earth": {"index": 1}})"));
    _tables.Write("ship", ordered_json::parse(R"({"s1": {"index": 1}})"));
    _tables.Write("ship-performance", ordered_json::parse(R"({"ship": {"index": 1}})"));
    _tables.Write("enemy", ordered_json::parse(R"({"rock": {"index": 1, "enemy": true}})"));
    // One enemy and one rate, so the lists pair up, and rock exists in the enemy table written
    // just above.
    _tables.Write("enemy-spawn", ordered_json::parse(R"({"p0": {"index": 0, "enemies": "rock", "spawnRates": "1"}})"));
    _tables.Write(
        "sound",
        ordered_json::parse(R"({"click": {"index": 1, "loop": false, "path": "S/c", "type": "ui", "volume": 1.0}})"));
    _tables.Write(
        "tutorial",
        ordered_json::parse(R"({"tuto_1": {"index": 1, "enemyPause": false, "shipPause": false, "captIds": ""}})"));
    // An empty table is valid here: the loader is created and simply holds no ids.
    _tables.Write("store", ordered_json::object());
    _tables.Write("effect", ordered_json::parse(R"({"boom": {"index": 1, "pfPath": "P/b", "name": "b"}})"));
    // Its effect and sound name the boom and click records written above.
    _tables.Write("fx", ordered_json::parse(R"({"hit": {"index": 1, "effect": "boom", "sound": "click"}})"));
    EXPECT_EQ(Mgr().planetLoader()->GetData("earth")->_resIdx, 1);
    EXPECT_EQ(Mgr().shipLoader()->GetData("s1")->_resIdx, 1);
    EXPECT_NE(Mgr().shipPerformanceLoader()->GetData("ship"), nullptr);
    EXPECT_TRUE(Mgr().enemyLoader()->GetData("rock")->_enemy);
    EXPECT_NE(Mgr().enemySpawnLoader()->GetData(0), nullptr);
    EXPECT_EQ(Mgr().soundLoader()->GetData("click")->_path, "S/c");
    EXPECT_NE(Mgr().tutorialLoader()->GetData("tuto_1"), nullptr);
    EXPECT_TRUE(Mgr().storeLoader()->_ids.empty());
    EXPECT_EQ(Mgr().effectLoader()->GetData("boom")->_pfPath, "P/b");
    EXPECT_EQ(Mgr().fxLoader()->GetData("hit")->_sound, "click");
}

TEST_F(ResourceMgrTest, LoadAllDataRequestsOnlyTheSettings) {
    _tables.Remove("setting");
    // Asking for the settings reads the file at once, so the missing table shows up here as an
    // exception and not at a later request.
    EXPECT_THROW(Mgr().LoadAllData(Res::LoaderType::kSettingLoader), Res::TableError);
    Mgr().LoadAllData(Res::LoaderType::kShipLoader);  // no ship table, and none is read
    _tables.WriteStartupTables();
    // The earlier failure was not remembered; with the file back, the same call succeeds.
    Mgr().LoadAllData(Res::LoaderType::kSettingLoader);
    EXPECT_TRUE(Mgr().settingLoader()->_testMode);
}

TEST_F(ResourceMgrTest, GetCaptGivesTheTextOrEmpty) {
    _tables.Write("caption-kr", ordered_json::parse(R"({"ok": "확인", "blank": null})"));
    // Captures from before the first lookup, so it also covers the loading of the table. An
    // unknown id and a null caption both give empty text without a log line, unlike a missing
    // table in the next test.
    engine::LogCapture log;
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "확인");  // Korean before the game manager chooses
    EXPECT_EQ(ResourceMgr::GetCapt("unknown"), "");
    EXPECT_EQ(ResourceMgrUtil::GetCapt("unknown"), "");
    EXPECT_EQ(ResourceMgrUtil::GetCapt("ok"), "확인");
    EXPECT_EQ(ResourceMgr::GetCapt("blank"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceMgrTest, GetCaptWithoutACaptionTableLogsAndGivesEmpty) {
    _tables.Remove("caption-kr");
    engine::LogCapture log;
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "");
    // GetCapt turns the loader's exception into one error line and an empty text, so UI code can
    // call it without a try block.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("Json/caption-kr"));
    _tables.WriteStartupTables();
    // The failed load was not kept, so the next lookup reads the restored file.
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "\xED\x99\x95\xEC\x9D\xB8");
}

TEST_F(ResourceMgrTest, ChangeLanguageReloadsCaptionsAndImages) {
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "\xED\x99\x95\xEC\x9D\xB8");
    // Any language other than Korean uses the English tables, hence "OK" for Tw.
    Mgr().ChangeLanguage(LangType::Tw);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "OK");
    EXPECT_EQ(Mgr().imgLoader()->GetPath("logo"), "Images/logo_en");
}

TEST_F(ResourceMgrTest, FailedCaptionSwitchEmptiesCaptionsAndLeavesImages) {
    // Loads both Korean tables first. Without this the image table would be read for the first
    // time after the failed switch, and would then be the English one, as in the next test.
    Mgr().ChangeLanguage(LangType::Kr);
    _tables.Remove("caption-en");
    EXPECT_THROW(Mgr().ChangeLanguage(LangType::En), Res::TableError);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "");
    EXPECT_EQ(Mgr().imgLoader()->GetPath("logo"), "Images/logo_kr");
}

// The manager is told the language; tables first loaded after a failed switch follow it.
TEST_F(ResourceMgrTest, TheToldLanguageHoldsForTablesLoadedLater) {
    EXPECT_EQ(Mgr().langType(), LangType::Kr);
    _tables.Remove("caption-en");
    EXPECT_THROW(Mgr().ChangeLanguage(LangType::En), Res::TableError);
    // The language is set before the tables are read and is not put back on failure, so the
    // manager reports En although its captions did not load.
    EXPECT_EQ(Mgr().langType(), LangType::En);
    _tables.WriteStartupTables();
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "OK");
    // The image table had not been requested until now, so it follows the language set by the
    // failed switch.
    EXPECT_EQ(Mgr().imgLoader()->GetPath("logo"), "Images/logo_en");
}

TEST_F(ResourceMgrTest, InstantiateGameObjPlacesRelativeToTheParent) {
    // A template is a function registered under a path; it creates the object in the runtime it is
    // given and returns a reference to it.
    _runtime.RegisterTemplate("Prefabs/Thing",
                              [](engine::Runtime& r) -> engine::SceneObject& { return r.CreateObject("Thing"); });
    engine::SceneObject& parent = _runtime.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    const engine::Quat turn = engine::Quat::Euler(0, 0, 90);
    // Position and rotation are local to the parent. The parent is not rotated, so (1, 2, 0) under
    // (10, 0, 0) ends up at (11, 2, 0) in the world; the 90 degree turn is the child's own and
    // does not move it.
    engine::SceneObject* obj = ResourceMgr::InstantiateGameObj("Prefabs/Thing", {1, 2, 0}, turn, &parent.transform());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->transform().parent(), &parent.transform());
    test::ExpectNear(obj->transform().localPosition(), {1, 2, 0}, 1e-5f);
    test::ExpectNear(obj->transform().position(), {11, 2, 0}, 1e-5f);
    // A looser tolerance than for positions, since the angle goes through a quaternion and back to
    // degrees.
    test::ExpectNear(obj->transform().localEulerAngles(), {0, 0, 90}, 1e-3f);

    // Without a parent, local and world position are the same.
    engine::SceneObject* loose = ResourceMgr::InstantiateGameObj("Prefabs/Thing", {3, 4, 0}, {}, nullptr);
    ASSERT_NE(loose, nullptr);
    test::ExpectNear(loose->transform().position(), {3, 4, 0}, 1e-5f);

    engine::LogCapture log;
    // An unregistered path is logged and gives null instead of throwing, so callers have to check
    // the result.
    EXPECT_EQ(ResourceMgr::InstantiateGameObj("Prefabs/None", {}, {}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No object template at Prefabs/None"));
}

TEST_F(ResourceMgrTest, DestroyGameObjWaitsTheDelay) {
    engine::SceneObject& now = _runtime.CreateObject("now");
    engine::SceneObject& later = _runtime.CreateObject("later");
    // Without a delay the object goes with the next step; the other has about 0.4 seconds left
    // after it.
    ResourceMgr::DestroyGameObj(now);
    ResourceMgr::DestroyGameObj(later, 0.5f);
    _runtime.Step(0.1f);
    EXPECT_EQ(_runtime.Find("now"), nullptr);
    EXPECT_NE(_runtime.Find("later"), nullptr);
    // Six more steps bring the total to about 0.7 seconds, well past the 0.5 delay, so rounding in
    // the summed steps cannot matter.
    for (int i = 0; i < 6; ++i) _runtime.Step(0.1f);
    EXPECT_EQ(_runtime.Find("later"), nullptr);
}

}  // namespace
}  // namespace og

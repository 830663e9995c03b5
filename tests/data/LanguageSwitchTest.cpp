// The game manager's language choice drives the caption and image tables: forced English
// from the settings, the device language, and a switch whose tables are missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/ResourceMgr.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "support/LoopbackCloud.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

// The bytes are spelled out so the expected text does not depend on the source file's encoding.
// They must match the "ok" caption that WriteStartupTables puts in caption-kr.
constexpr const char* kKoreanOk = "\xED\x99\x95\xEC\x9D\xB8";

// Tests write or remove tables before StartOn, because start-up reads the settings and captions
// from them.
class LanguageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is handed over before any scene starts, so the language chosen at start-up is
        // saved where the tests can read it back.
        _runtime.SetPreferences(&_store);
        RegisterGameContent(_runtime);
    }
    // Shuts down while the store, the tables and the cloud still exist, since members are
    // destroyed only after TearDown.
    void TearDown() override { _runtime.Shutdown(); }
    // Runs the pre-game scene's start-up on a device in `device`.
    void StartOn(engine::SystemLanguage device) {
        // Set before the scene starts, because the language is chosen during start-up. Loading is
        // asynchronous, so one frame is stepped to run it.
        engine::Application::SetSystemLanguage(device);
        _runtime.LoadSceneAsync("PreGameScene");
        _runtime.Step(1.0f / 60.0f);
    }

    test::TempDir _dir;
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    test::TableDir _tables{_dir.path() / "assets"};
    test::LoopbackCloud _cloud;  // the lobby asks for a house ad
    // Declared last and so destroyed first, before the store it was given a pointer to.
    engine::Runtime _runtime;
};

TEST_F(LanguageSwitchTest, KoreanDeviceReadsKoreanCaptions) {
    _tables.WriteStartupTables(false);
    StartOn(engine::SystemLanguage::Korean);
    EXPECT_EQ(GameMgr::Instance()->langType(), LangType::Kr);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), kKoreanOk);
    EXPECT_EQ(ResourceMgr::Instance()->imgLoader()->GetPath("logo"), "Images/logo_kr");
    EXPECT_EQ(_store.GetString("language"), "kr");
}

TEST_F(LanguageSwitchTest, ForcedEnglishWinsOnAKoreanDevice) {
    _tables.WriteStartupTables(true);
    // The device is Korean, so English can only come from the setting.
    StartOn(engine::SystemLanguage::Korean);
    EXPECT_EQ(GameMgr::Instance()->langType(), LangType::En);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "OK");
    EXPECT_EQ(_store.GetString("language"), "en");
}

TEST_F(LanguageSwitchTest, EveryOtherLanguageReadsEnglish) {
    _tables.WriteStartupTables(false);
    StartOn(engine::SystemLanguage::Korean);
    // The first pass leaves Korean; the later ones switch between languages that share the English
    // tables. Going back to Korean afterwards shows that the switch works both ways.
    for (LangType lang : {LangType::Jp, LangType::Cn, LangType::Tw, LangType::En}) {
        GameMgr::Instance()->SetLangType(lang);
        EXPECT_EQ(ResourceMgr::GetCapt("ok"), "OK");
        EXPECT_EQ(ResourceMgr::Instance()->imgLoader()->GetPath("logo"), "Images/logo_en");
    }
    GameMgr::Instance()->SetLangType(LangType::Kr);
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), kKoreanOk);
}

TEST_F(LanguageSwitchTest, MissingCaptionFileFailsTheSwitchWithoutSaving) {
    _tables.WriteStartupTables(false);
    StartOn(engine::SystemLanguage::Korean);
    // Removed only after start-up, so the Korean tables are already loaded and the switch is the
    // first to miss the file.
    _tables.Remove("caption-en");
    engine::LogCapture log;
    GameMgr::Instance()->SetLangType(LangType::En);
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == engine::LogLevel::Error && line.text.find("Json/caption-en") != std::string::npos;
    }));
    // The choice is saved only once the tables have loaded, so the next start still uses the last
    // language that worked.
    EXPECT_EQ(_store.GetString("language"), "kr");
    EXPECT_EQ(ResourceMgr::GetCapt("ok"), "");  // the caption table was emptied first
    // Captions are switched before images, so the failure left the image table untouched.
    EXPECT_EQ(ResourceMgr::Instance()->imgLoader()->GetPath("logo"), "Images/logo_kr");
}

TEST_F(LanguageSwitchTest, MissingSettingsFollowTheDeviceAndLogTheError) {
    // Forced English is written and then removed with the file, so a Korean result shows that the
    // device alone decided.
    _tables.WriteStartupTables(true);
    _tables.Remove("setting");
    // Captures from before StartOn, since the error is logged during start-up.
    engine::LogCapture log;
    StartOn(engine::SystemLanguage::Korean);
    EXPECT_EQ(GameMgr::Instance()->langType(), LangType::Kr);
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == engine::LogLevel::Error && line.text.find("Json/setting") != std::string::npos;
    }));
}

}  // namespace
}  // namespace og

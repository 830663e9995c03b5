// The label pool as the game reaches it: owned by the game manager, set up with the game
// scene, and fed through CommonUtil.AddDamageLabelEffect.

#include <gtest/gtest.h>

#include "base/ConstHelper.h"
#include "engine/app/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "gameplay/LabelEffect.h"
#include "gameplay/LabelEffectMgr.h"
#include "support/LoopbackCloud.h"
#include "support/TableDir.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"
#include "ui/UiRootCtrl.h"
#include "util/CommonUtil.h"

namespace og {
namespace {

// Loads the game from its first scene with a small set of tables and then uses the label pool that
// the game manager owns. Tables, preferences and game content must be in place before the first
// scene loads, since start-up reads them while the runtime steps. One test follows a damage label
// from the shared helper to the screen and back to the pool, the other checks that a scene reload
// clears the free labels.
class LabelEffectInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        _tableDir.WriteStartupTables();
        _tableDir.Write("setting", {{"money", 0},
                                    {"forcedEng", false},
                                    {"testMode", true},
                                    {"enemySpawnAngles", "0,90"},
                                    {"itemSpawnAngles", "45"}});
        runtime.SetPreferences(&_store);
        RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        // The start scene moves on to the game scene by itself; three steps are enough, and the
        // assertion stops the test if they are not.
        Frames(3);
        ASSERT_EQ(runtime.activeSceneName(), "GameScene");
    }
    void TearDown() override { runtime.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    LabelEffect* FindLabel() { return runtime.FindObjectOfType<LabelEffect>(); }

    // Members are built in this order and destroyed in reverse. The folder comes first because the
    // store and the tables take their paths from it, and the runtime comes last so that it goes
    // before the store it points to.
    test::TempDir _dir;
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    test::TableDir _tableDir{_dir.path() / "assets"};
    test::LoopbackCloud cloud;  // the lobby asks for a house ad
    engine::Runtime runtime;
};

TEST_F(LabelEffectInGameTest, DamageLabelShownThroughCommonUtilGoesBackToTheManagersPool) {
    LabelEffectMgr* pool = GameMgr::Instance()->labelEffectMgr();
    ASSERT_NE(pool, nullptr);
    engine::SceneObject& target = runtime.CreateObject("Target");
    // The trace has to be open before the label is shown, or its line would be missed.
    test::TraceLines trace(_dir.path() / "trace.jsonl");
    CommonUtil::AddDamageLabelEffect(ConstHelper::DamageUiPfName, "42", &target.transform(), {1, 0, 0, 1});
    const auto shown = trace.Take("label");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["template"], ConstHelper::DamageUiPfName);
    EXPECT_EQ(shown[0]["text"], "42");
    LabelEffect* label = FindLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->label()->text(), "42");
    EXPECT_EQ(label->ownerTf(), &target.transform());
    UiRootCtrl* ui = GameMgr::Instance()->gameUi();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->UiCam(), nullptr);
    EXPECT_EQ(label->transform().parent(), &ui->UiCam()->transform());
    // Sixty steps of 1/60 s make one second, by which time the label's tween has ended and the
    // label is hidden and free again.
    Frames(60);
    EXPECT_EQ(pool->FreeCount(ConstHelper::DamageUiPfName), 1u);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(LabelEffectInGameTest, ReloadingTheGameSceneEmptiesThePool) {
    engine::SceneObject& target = runtime.CreateObject("Target");
    CommonUtil::AddDamageLabelEffect(ConstHelper::kGoldUiPfName, "5", &target.transform(), {1, 1, 1, 1});
    Frames(60);
    // This pointer is read again after the reload, so the manager must outlive the scene while its
    // free lists must not.
    LabelEffectMgr* pool = GameMgr::Instance()->labelEffectMgr();
    ASSERT_EQ(pool->FreeCount(ConstHelper::kGoldUiPfName), 1u);
    GameMgr::Instance()->MoveScene("GameScene", false);
    Frames(3);
    EXPECT_EQ(pool->FreeCount(ConstHelper::kGoldUiPfName), 0u);
}

}  // namespace
}  // namespace og

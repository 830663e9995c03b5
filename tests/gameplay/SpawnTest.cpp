// The playing state's spawners: the weighted enemy choice, the phase advance, the pickup
// choice and a pool that has nothing left.

#include "PlayFixture.h"

#include <algorithm>
#include <map>

#include "data/EnemySpawnLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

using SpawnTest = PlayFixture;

TEST(SpawnChoiceTest, TheFirstEntryWhoseRunningSumReachesTheDrawIsChosen) {
    Res::EnemySpawn record;
    record._enemies = {"A", "B", "C"};
    record._spawnRates = {2, 3, 1};
    const struct {
        int r;
        const char* id;
    } cases[] = {{0, "A"}, {2, "A"}, {3, "B"}, {5, "B"}, {6, "C"}};
    for (const auto& c : cases) EXPECT_EQ(PlayingState::GetEnemyToSpawn(record, c.r), c.id) << c.r;

    record._enemies = {"Zero", "Five"};
    record._spawnRates = {0, 5};
    EXPECT_EQ(PlayingState::GetEnemyToSpawn(record, 0), "Zero");  // r = 0 goes to the first entry
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(PlayingState::GetEnemyToSpawn(record, r), "Five") << r;
}

TEST(SpawnChoiceTest, AnglesMapZeroUpAndGrowCounterClockwise) {
    const struct {
        float angle;
        engine::Vec3 dir;
    } cases[] = {{0, {0, 1}}, {90, {-1, 0}}, {180, {0, -1}}, {270, {1, 0}}};
    for (const auto& c : cases) {
        const engine::Vec3 d = PlayingState::AngleDirection(c.angle);
        EXPECT_NEAR(d.x, c.dir.x, 1e-5f) << c.angle;
        EXPECT_NEAR(d.y, c.dir.y, 1e-5f) << c.angle;
    }
}

TEST_F(SpawnTest, AUnitSpawnsOnTheRingAfterThePhasesIntervalAndTheSpawnRecordAdvancesOneStepPerSpawn) {
    EnterPlay();
    EXPECT_EQ(playing().enemySpawnId(), "phase_1");
    _trace.Take("spawn");
    // 2 s at 60 frames a second: the spawn comes with the frame that reaches 2 s.
    Frames(118);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    Frames(3);
    auto spawns = _trace.Take("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]["id"], "EnemyNormal");
    EXPECT_EQ(playing().totalRate(), 10);

    // Exactly the next phase's threshold, then past two thresholds at once.
    for (int i = 0; i < 10; ++i) info().battleInfo().AddScore("EnemyNormal");
    ASSERT_EQ(info().battleInfo().Score(), 100);
    Frames(125);
    EXPECT_EQ(playing().enemySpawnId(), "phase_2");
    EXPECT_EQ(playing().totalRate(), 12);
    for (int i = 0; i < 20; ++i) info().battleInfo().AddScore("EnemyNormal");
    Frames(102);  // phase_2's 1.7 s
    EXPECT_EQ(playing().enemySpawnId(), "phase_3");
    Frames(90);
    EXPECT_EQ(playing().enemySpawnId(), "phase_3");  // 300 is below phase_4's 500
}

TEST_F(SpawnTest, APausedStageSpawnsNothingAndResumesWithItsTimers) {
    EnterPlay();
    Frames(60);
    states().SetState(GameStates::Pause);
    _trace.Take("spawn");
    Frames(300);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    states().SetState(GameStates::Playing);
    Frames(62);
    EXPECT_EQ(_trace.Take("spawn").size(), 1u);
    EXPECT_EQ(playing().enemySpawnId(), "phase_1");
}

TEST_F(SpawnTest, ThePickupSpawnerOffersAllThreePickups) {
    EnterPlay();
    std::map<std::string, int> counts;
    for (int i = 0; i < 300; ++i) ++counts[playing().GetRandomPickup()];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, n] : counts) EXPECT_GT(n, 60) << name;
}

TEST_F(SpawnTest, APickupSpawnedWhenThePoolHasNoneLeftMakesNothingAndPlayGoesOn) {
    EnterPlay();
    std::vector<engine::SceneObject*> held;
    for (const char* name : {"ItemPlanetShield", "ItemSpeedFire", "ItemTurret"})
        for (engine::SceneObject* obj : TakeAll(name)) held.push_back(obj);
    engine::LogCapture log;
    _trace.Take("spawn");
    playing().SpawnItem();
    EXPECT_TRUE(_trace.Take("spawn").empty());
    const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == engine::LogLevel::Warning && line.text.starts_with("ObjectPool has no free Item");
    });
    EXPECT_TRUE(warned);
    Frames(130);
    EXPECT_TRUE(states().IsCurrState(GameStates::Playing));
    EXPECT_FALSE(_trace.Take("spawn").empty());  // the enemies keep coming
}

TEST_F(SpawnTest, APickupIsPlacedOppositeItsAngleAndReset) {
    EnterPlay();
    _trace.Take("spawn");
    playing().SpawnItem();
    const auto spawns = _trace.Take("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    engine::SceneObject* obj = runtime.Find(spawns[0]["id"].get<std::string>());
    ASSERT_NE(obj, nullptr);
    const engine::Vec3 expected = -PlayingState::AngleDirection(spawns[0]["angle"].get<float>()) * PlayingState::kItemDistance;
    EXPECT_NEAR(obj->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(obj->transform().position().y, expected.y, 1e-4f);
}

TEST_F(SpawnTest, TheTutorialSpawnsOnlyWhatTheBusAsksFor) {
    EnterPlay(true);
    _trace.Take("spawn");
    Frames(300);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    mgr().PushEventMsg(EventMsg(GameEventType::SpawnEnemy, {{"angle", 90.0f}, {"enemy", std::string("EnemyFast")}}));
    Frames(2);
    const auto spawns = _trace.Take("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]["id"], "EnemyFast");
}

}  // namespace
}  // namespace og::test

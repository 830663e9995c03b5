// The playing state's spawners: the weighted enemy choice, the phase advance, the pickup
// choice and a pool that has nothing left.

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "PlayFixture.h"
#include "data/EnemySpawnLoader.h"
#include "data/ResourceMgr.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

using SpawnTest = PlayFixture;

// Rates 2, 3 and 1 give running sums 2, 5 and 6. A draw of 2 still belongs to A, 3 is the first to
// need B's sum, and 6 is reached only by C.
TEST(SpawnChoiceTest, TheFirstEntryWhoseRunningSumReachesTheDrawIsChosen) {
    Res::EnemySpawn record;
    record._enemies = {"A", "B", "C"};
    record._spawnRates = {2, 3, 1};
    const struct {
        int r;
        const char* id;
    } cases[] = {{0, "A"}, {2, "A"}, {3, "B"}, {5, "B"}, {6, "C"}};
    for (const auto& c : cases) EXPECT_EQ(PlayingState::GetEnemyToSpawn(record, c.r), c.id) << c.r;

    // The sums are now 0 and 5: a draw of 0 already reaches the first, while 1 to 5 pass it by. An
    // entry with rate zero at the front is therefore chosen by the draw 0 alone.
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
    // Compared with a tolerance, because the sine and cosine of a right angle rounded to float
    // need not land exactly on 0.
    for (const auto& c : cases) {
        const engine::Vec3 d = PlayingState::AngleDirection(c.angle);
        EXPECT_NEAR(d.x, c.dir.x, 1e-5f) << c.angle;
        EXPECT_NEAR(d.y, c.dir.y, 1e-5f) << c.angle;
    }
}

// The phases as loaded, so the timings follow the tables.
std::shared_ptr<const Res::EnemySpawn> Phase(const std::string& id) {
    // The callers dereference the result unchecked, so the id must name a loaded phase.
    return ResourceMgr::Instance()->enemySpawnLoader()->GetData(id);
}

// Frames at 60 a second until `seconds` have passed.
int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)); }

int RateSum(const Res::EnemySpawn& phase) {
    return std::accumulate(phase._spawnRates.begin(), phase._spawnRates.end(), 0);
}

// Follows the chain of _nextId from phase_1, so the loaded tables need at least four linked
// phases. Intervals and thresholds are read from them, and the score is raised by hand between
// spawns to drive the advance.
TEST_F(SpawnTest, AUnitSpawnsOnTheRingAfterThePhasesIntervalAndTheSpawnRecordAdvancesOneStepPerSpawn) {
    EnterPlay();
    EXPECT_EQ(playing().enemySpawnId(), "phase_1");
    const auto first = Phase("phase_1");
    const auto second = Phase(first->_nextId);
    const auto third = Phase(second->_nextId);
    const auto fourth = Phase(third->_nextId);
    // Discards the entries from entering play, so that the counts below start from here.
    _trace.Take("spawn");
    // The spawn comes with the frame that reaches the phase's interval.
    Frames(FramesFor(first->_timeBetweenEnemy) - 2);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    // Two frames short of the interval plus three ends one frame past it, which leaves room for
    // rounding in the summed frame times. An interval of 2 seconds would be 120 frames: silent for
    // 118, one spawn by 121.
    Frames(3);
    auto spawns = _trace.Take("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    // The enemy is a weighted random draw, so only its membership in the phase's list can be
    // checked.
    EXPECT_NE(std::find(first->_enemies.begin(), first->_enemies.end(), spawns[0]["id"].get<std::string>()),
              first->_enemies.end());
    EXPECT_EQ(playing().totalRate(), RateSum(*first));

    // Exactly the next phase's threshold, then past two thresholds at once (each unit scores
    // 10), staying below the fourth.
    ASSERT_EQ(second->_score % 10, 0);
    while (info().battleInfo().Score() < second->_score) info().battleInfo().AddScore("EnemyNormal");
    // The loop stops at the first score not below the threshold. It lands exactly only because the
    // threshold is a multiple of 10: 95 would end at 100.
    ASSERT_EQ(info().battleInfo().Score(), second->_score);
    Frames(FramesFor(first->_timeBetweenEnemy) + 5);
    EXPECT_EQ(playing().enemySpawnId(), second->_id);
    EXPECT_EQ(playing().totalRate(), RateSum(*second));
    while (info().battleInfo().Score() < third->_score + 50) info().battleInfo().AddScore("EnemyNormal");
    // Without this bound the last check would mean nothing, as a score at the fourth threshold
    // would allow a further advance.
    ASSERT_LT(info().battleInfo().Score(), fourth->_score);
    Frames(FramesFor(second->_timeBetweenEnemy) + 2);
    EXPECT_EQ(playing().enemySpawnId(), third->_id);
    Frames(FramesFor(third->_timeBetweenEnemy));
    EXPECT_EQ(playing().enemySpawnId(), third->_id);  // below the fourth phase's threshold
}

TEST_F(SpawnTest, APausedStageSpawnsNothingAndResumesWithItsTimers) {
    EnterPlay();
    const int interval = FramesFor(Phase("phase_1")->_timeBetweenEnemy);
    Frames(interval / 2);
    states().SetState(GameStates::Pause);
    _trace.Take("spawn");
    Frames(300);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    states().SetState(GameStates::Playing);
    // The frames before and after the pause add up to the interval plus two, for odd counts too:
    // 121 splits into 60 and 63. A timer restarted on resuming would be only about half way and
    // give no spawn.
    Frames(interval - interval / 2 + 2);
    EXPECT_EQ(_trace.Take("spawn").size(), 1u);
    EXPECT_EQ(playing().enemySpawnId(), "phase_1");
}

TEST_F(SpawnTest, ThePickupSpawnerOffersAllThreePickups) {
    EnterPlay();
    std::map<std::string, int> counts;
    // With equal odds each pickup comes up about 100 times, with a standard deviation near 8, so a
    // floor of 60 lies almost five deviations below.
    for (int i = 0; i < 300; ++i) ++counts[playing().GetRandomPickup()];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, n] : counts) EXPECT_GT(n, 60) << name;
}

TEST_F(SpawnTest, APickupSpawnedWhenThePoolHasNoneLeftMakesNothingAndPlayGoesOn) {
    EnterPlay();
    std::vector<engine::SceneObject*> held;
    // The choice of pickup is random, so all three pools must be drained; one left filled could
    // let the spawn succeed.
    for (const char* name : {"ItemPlanetShield", "ItemSpeedFire", "ItemTurret"})
        for (engine::SceneObject* obj : TakeAll(name)) held.push_back(obj);
    engine::LogCapture log;
    _trace.Take("spawn");
    playing().SpawnItem();
    EXPECT_TRUE(_trace.Take("spawn").empty());
    // Only the start of the message is matched, since the pickup drawn varies.
    const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == engine::LogLevel::Warning && line.text.starts_with("ObjectPool has no free Item");
    });
    EXPECT_TRUE(warned);
    // A little over two seconds, which must exceed the wait for the next enemy.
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
    // An angle of 90 points to (-1, 0), so its pickup belongs at (kItemDistance, 0), on the right.
    const engine::Vec3 expected =
        -PlayingState::AngleDirection(spawns[0]["angle"].get<float>()) * PlayingState::kItemDistance;
    EXPECT_NEAR(obj->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(obj->transform().position().y, expected.y, 1e-4f);
}

TEST_F(SpawnTest, TheTutorialSpawnsOnlyWhatTheBusAsksFor) {
    EnterPlay(true);
    _trace.Take("spawn");
    Frames(300);
    EXPECT_TRUE(_trace.Take("spawn").empty());
    // The event carries both the angle and the enemy, so no weighted draw decides the id checked
    // below.
    mgr().PushEventMsg(EventMsg(GameEventType::SpawnEnemy, {{"angle", 90.0f}, {"enemy", std::string("EnemyFast")}}));
    Frames(2);
    const auto spawns = _trace.Take("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]["id"], "EnemyFast");
}

}  // namespace
}  // namespace og::test

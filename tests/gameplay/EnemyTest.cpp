// Units: flight toward the planet, hits and deaths, the split, the bomb and the shield part.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "PlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Enemy.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

class EnemyTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay();
    }
    // Units come from a pool, so after a unit dies the same object can return as another life; a
    // kept reference does not stand for one life.
    Enemy& SpawnEnemy(std::string_view id, engine::Vec3 pos) { return *Spawn(id, pos).GetComponent<Enemy>(); }
    std::vector<std::string> Sounds() {
        // The two frames let sounds asked for by a hit reach the trace before it is read.
        Frames(2);
        std::vector<std::string> ids;
        for (const auto& line : _trace.Take("sound")) ids.push_back(line["id"]);
        return ids;
    }
};

TEST_F(EnemyTest, AUnitFliesStraightAtThePlanetFacingItAndHoldsStillWhilePaused) {
    Enemy& unit = SpawnEnemy("EnemyNormal", {0, 5, 0});
    Frames(60);  // speed 1, no common speed yet
    // Sixty frames are one second, so speed 1 brings the unit from 5 to 4. The margin is a little
    // under two frames of flight.
    EXPECT_NEAR(unit.transform().position().y, 4.0f, 0.03f);
    EXPECT_NEAR(unit.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(unit.transform().eulerAngles().z, 180.0f, 1e-3f);  // up points at the planet
    states().SetState(GameStates::Pause);
    const engine::Vec3 held = unit.transform().position();
    Frames(30);
    EXPECT_EQ(unit.transform().position(), held);
}

TEST_F(EnemyTest, AHitThatDoesNotKillStunsAndFlashesAndTwoHitsInOneFrameScoreOnce) {
    Enemy& unit = SpawnEnemy("EnemyHeavy", {0, 5, 0});
    const engine::Color rest = unit.sr->color();
    unit.TakeDamage(1, "Bullet");
    // The hit took one point, so three are left, which the later hits of 3 match exactly.
    EXPECT_EQ(unit.health(), 3);
    EXPECT_TRUE(unit.stunned());
    EXPECT_EQ(unit.sr->color(), engine::Color::White());
    // Stun and flash both end by themselves: the stun is over within two frames, the colour is
    // back within five.
    Frames(2);
    EXPECT_FALSE(unit.stunned());
    Frames(3);
    EXPECT_EQ(unit.sr->color(), rest);

    const int score = info().battleInfo().Score();
    unit.TakeDamage(3, "Bullet");
    // The first hit already killed the unit; this one lands in the same frame and must not add
    // another 30.
    unit.TakeDamage(3, "Bullet");
    EXPECT_EQ(info().battleInfo().Score(), score + 30);
    EXPECT_FALSE(unit.gameObject().activeSelf());
}

TEST_F(EnemyTest, DeathsSoundAndShakeByKindAndOnlyHostileBulletKillsScore) {
    // Clears the sounds made while entering play, so that the exact lists below hold only the
    // deaths.
    _trace.Take("sound");
    SpawnEnemy("EnemyNormal", {0, 5, 0}).TakeDamage(1, "Bullet");
    EXPECT_EQ(info().battleInfo().Score(), 10);
    EXPECT_EQ(effects.waves.size(), 1u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"explosion_e"}));

    // A friendly unit that is shot makes the same sound but adds no score and no screen wave, so
    // both numbers stay as they were.
    SpawnEnemy("FriendHealer", {0, 5, 0}).TakeDamage(1, "Bullet");
    EXPECT_EQ(info().battleInfo().Score(), 10);
    EXPECT_EQ(effects.waves.size(), 1u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"explosion_e"}));

    // Ended through Die instead of a bullet hit, the same unit plays the item sound.
    SpawnEnemy("FriendHealer", {0, 5, 0}).Die("");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"item"}));
}

TEST_F(EnemyTest, ASeparateUnitSplitsIntoThreeAroundItself) {
    // Taking every shard out and giving them back in a known order tells the test which three the
    // pool will hand out next.
    auto shards = TakeAll("EnemyShard");
    GiveBack(shards);
    Enemy& parent = SpawnEnemy("EnemySplit", {0, 5, 0});
    Frames(1);  // faces the planet
    const engine::Vec3 at = parent.transform().position();
    parent.TakeDamage(2, "Bullet");
    // The position is read after the frame because the parent has moved a little. From about (0,
    // 5) the shards go to (0, 5.7), (-0.7, 5) and (0.7, 5): one behind the parent and one on each
    // side.
    const engine::Vec3 expected[] = {{at.x, at.y + 0.7f}, {at.x - 0.7f, at.y}, {at.x + 0.7f, at.y}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(shards[i]->activeSelf()) << i;
        EXPECT_NEAR(shards[i]->transform().position().x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(shards[i]->transform().position().y, expected[i].y, 1e-3f) << i;
    }
}

TEST_F(EnemyTest, EveryFeverCountthScoringKillBombsTheHostileUnitsAndASplitUnitStillSplits) {
    const int fever = 12;  // the shipped setting
    Enemy& friendUnit = SpawnEnemy("FriendHealer", {-4, 0, 0});
    Enemy& split = SpawnEnemy("EnemySplit", {4, 0, 0});
    Enemy& hostile = SpawnEnemy("EnemyFast", {0, -4, 0});
    Frames(1);
    _trace.Take("bomb");
    // Eleven kills, one short of the bomb.
    for (int i = 0; i < fever - 1; ++i) SpawnEnemy("EnemyNormal", {0, 5, 0}).TakeDamage(1, "Bullet");
    // Gives a bomb that came too early time to show up in the trace.
    Frames(15);
    EXPECT_TRUE(_trace.Take("bomb").empty());
    const int score = info().battleInfo().Score();
    // The twelfth kill sets the bomb off. Its own 10 points are the only ones added, although the
    // hostile and the split unit die as well.
    SpawnEnemy("EnemyNormal", {0, 5, 0}).TakeDamage(1, "Bullet");
    Frames(5);
    EXPECT_FALSE(hostile.gameObject().activeSelf());
    EXPECT_FALSE(split.gameObject().activeSelf());
    EXPECT_TRUE(friendUnit.gameObject().activeSelf());
    EXPECT_EQ(info().battleInfo().Score(), score + 10);  // bomb kills add nothing
    // The count starts over, so the next bomb needs twelve new kills.
    EXPECT_EQ(info().battleInfo().FeverCount(), 0);
    int shards = 0;
    // Each comparison adds 0 or 1, so this counts the spawns that came from a split.
    for (const auto& line : _trace.Take("spawn")) shards += line["kind"] == "split";
    EXPECT_EQ(shards, 3);
    // The shards were not hit by that bomb.
    int bombed = 0;
    for (const auto& line : _trace.Take("bomb")) bombed += line["id"] == "EnemyShard";
    EXPECT_EQ(bombed, 0);
}

TEST_F(EnemyTest, AShieldUnitShowsItsPartForEveryRollThatPlacesItEvenAfterALifeWithout) {
    // One instance through all its lives.
    const auto all = TakeAll("EnemyShield");
    // Only one goes back and the others stay taken, so the pool has to hand out this same object
    // in each life.
    GiveBack({all[0]});
    bool hiddenThenShown = false;
    bool wasHidden = false;
    int shown = 0;
    for (int life = 0; life < 40; ++life) {
        Enemy& unit = SpawnEnemy("EnemyShield", {0, 5, 0});
        ASSERT_EQ(&unit.gameObject(), all[0]);
        engine::Transform* part = unit.transform().Find(Enemy::kShieldPartName);
        ASSERT_NE(part, nullptr);
        const bool active = part->gameObject().activeSelf();
        if (active) {
            ++shown;
            const float z = part->localEulerAngles().z;
            // When shown, the part sits at one of two angles; anything else would mean it was not
            // placed by the roll.
            EXPECT_TRUE(std::fabs(z - 89.0f) < 1e-3f || std::fabs(z - 180.0f) < 1e-3f) << z;
        }
        // Catches the case that reuse can break: a part hidden in one life has to be switched on
        // again in the next.
        hiddenThenShown |= wasHidden && active;
        wasHidden = !active;
        pool().PoolObject(unit.gameObject());
    }
    EXPECT_TRUE(hiddenThenShown);
    // The limits lie evenly around 20 of 40 lives, wide enough for chance but not for a part that
    // is nearly always shown or hidden.
    EXPECT_GT(shown, 8);
    EXPECT_LT(shown, 32);
}

TEST_F(EnemyTest, PoolObjectSweepsTheUnitsBack) {
    Enemy& unit = SpawnEnemy("EnemyNormal", {0, 5, 0});
    // The sweep goes over the message bus, so it takes effect in a following frame and not inside
    // this call.
    mgr().PushEventMsg(EventMsg(GameEventType::PoolObject));
    Frames(2);
    EXPECT_FALSE(unit.gameObject().activeSelf());
}

// A still unit moved or turned from outside faces the planet at the next frame exactly as a
// unit shown there does, bit for bit.
TEST_F(EnemyTest, AStillUnitMovedOrTurnedFromOutsideFacesThePlanetAsOneShownThere) {
    struct Case {
        const char* what;
        engine::Vec3 from;
        engine::Vec3 to;
        bool turned;
    };
    const Case cases[] = {
        {"moved", {0, 5, 0}, {3, -4, 0}, false},
        {"turned in place", {3, 3, 0}, {3, 3, 0}, true},
        {"moved and turned", {0, -6, 0}, {-1, 6, 0}, true},
    };
    // Pausing stops the flight, so a unit stays exactly where it is put, but it still turns to
    // face the planet.
    states().SetState(GameStates::Pause);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform& unit = SpawnEnemy("EnemyNormal", c.from).transform();
        Frames(2);
        unit.SetPosition(c.to);
        if (c.turned) unit.SetRotation(engine::Quat::Identity());
        // A fresh unit shown at the target gives the rotation to match.
        const engine::Transform& shown = SpawnEnemy("EnemyNormal", c.to).transform();
        Frames(2);
        const engine::Quat a = unit.rotation(), b = shown.rotation();
        // Comparing the raw bits also tells 0 from -0, which float equality treats as the same.
        const auto bits = [](const engine::Quat& q) { return std::bit_cast<std::array<uint32_t, 4>>(q); };
        EXPECT_EQ(bits(a), bits(b)) << a.z << ' ' << a.w << " against " << b.z << ' ' << b.w;
        // Guards against both units agreeing only because neither turned. No target lies straight
        // below the planet, where the identity rotation would be the right one.
        EXPECT_NE(a, engine::Quat::Identity());
    }
}

}  // namespace
}  // namespace og::test

// The unit, the pickup, the planet and the ship on a context of small in-memory tables:
// each reads its numbers from the fixture's records, none from the shipped balance.

#include "SmallPlayFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemy.h"
#include "gameplay/Item.h"
#include "gameplay/Planet.h"
#include "gameplay/PlanetShield.h"
#include "gameplay/Satellite.h"

namespace og::test {
namespace {

// Checks each play object against records built in memory. A fixture's constructor fills tables,
// registers templates or builds the object by hand, ties it to the shared context and enters
// Playing last. A test then calls the object directly, or posts a message and delivers it with
// Dispatch. Results are read from the object, from the pool's free count and from the game
// records, which hold the score and the planet's hit points. Time passes in frames of 1/60 s.
Res::Enemy EnemyRecord(std::string id, bool hostile, int hp, int damage, float speed) {
    Res::Enemy record;
    record._id = std::move(id);
    record._enemy = hostile;
    record._hp = hp;
    record._damage = damage;
    record._speed = speed;
    return record;
}

class SmallEnemyTest : public SmallPlayFixture {
protected:
    SmallEnemyTest() {
        // The same ids as the record tables' units, which hold their scores.
        tables.enemies = {EnemyRecord("enemy_1", true, 3, 2, 1.5f), EnemyRecord("friend_1", false, 1, 1, 0.5f)};
        // The templates must be registered before MakePool, which makes its stock from them at
        // once. The id is captured by value because the factory outlives the loop variable.
        for (const std::string& id : tables.EnemyIds())
            runtime.RegisterTemplate(id, [this, id](engine::Runtime& rt) -> engine::SceneObject& {
                engine::SceneObject& obj = rt.CreateObject(id);
                auto& unit = obj.AddComponent<Enemy>();
                unit.context = &context;
                unit._enemyId = id;
                return obj;
            });
        for (const char* effect : {"KillBurst", "BulletHitParticle"})
            runtime.RegisterTemplate(
                effect, [effect](engine::Runtime& rt) -> engine::SceneObject& { return rt.CreateObject(effect); });
        MakePool({"enemy_1", "friend_1", "KillBurst", "BulletHitParticle"});
        records.EnterStage(GamePageType::Stage, false);
        Enter(GameStates::Playing);
    }
    Enemy& SpawnUnit(std::string_view id) { return *Spawn(id, {0, 5, 0}).GetComponent<Enemy>(); }
};

TEST_F(SmallEnemyTest, AUnitTakesItsHitPointsAndSpeedFromItsRecord) {
    for (const Res::Enemy& record : tables.enemies) {
        Enemy& unit = SpawnUnit(record._id);
        EXPECT_EQ(unit.health(), record._hp) << record._id;
        EXPECT_EQ(unit.IsEnemy(), record._enemy) << record._id;
        Frames(60);
        // 60 frames are one second, so the unit has come down by its speed: from 5 to 3.5 for
        // enemy_1 and to 4.5 for friend_1.
        EXPECT_NEAR(unit.transform().position().y, 5.0f - record._speed, 0.05f) << record._id;
        context.pool->PoolObject(unit.gameObject());
    }
}

TEST_F(SmallEnemyTest, AHostileUnitDiesAtItsHitPointsScoresItsRecordsScoreAndGoesBack) {
    Enemy& unit = SpawnUnit("enemy_1");
    // Counted with the unit already out, so one more free instance later means that the unit came
    // back.
    const size_t free = context.pool->FreeCount("enemy_1");
    // With 3 hit points this deals 2 and leaves 1. The tag names the cause of the damage, and the
    // score depends on it: a bullet's kill counts, a bomb's does not.
    unit.TakeDamage(tables.enemies[0]._hp - 1, Bullet::kTag);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_EQ(records.battleInfo().Score(), 0);
    unit.TakeDamage(1, Bullet::kTag);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(context.pool->FreeCount("enemy_1"), free + 1);
    EXPECT_EQ(records.battleInfo().Score(), recordTables.enemies.at("enemy_1").score);
}

TEST_F(SmallEnemyTest, TheBombTakesTheHostileUnitsAndLeavesTheFriendlyOnes) {
    Enemy& hostile = SpawnUnit("enemy_1");
    Enemy& friendly = SpawnUnit("friend_1");
    // Posting only queues the message; the units are touched when Dispatch delivers it.
    context.Post(EventMsg(GameEventType::UseBomb));
    Dispatch();
    EXPECT_FALSE(hostile.gameObject().activeSelf());
    EXPECT_TRUE(friendly.gameObject().activeSelf());
    // A bomb's kill is no bullet's: it scores nothing.
    EXPECT_EQ(records.battleInfo().Score(), 0);
}

class SmallPickupTest : public SmallPlayFixture {
protected:
    static constexpr int kHealth = 2;          // hits to collect it
    static constexpr float kLifetime = 0.25f;  // seconds of play

    SmallPickupTest() {
        runtime.RegisterTemplate("ItemSpeedFire", [this](engine::Runtime& rt) -> engine::SceneObject& {
            engine::SceneObject& obj = rt.CreateObject("ItemSpeedFire");
            auto& item = obj.AddComponent<Item>();
            item.context = &context;
            item.type = PickupType::SpeedFire;
            item.health = kHealth;
            item.timeAlive = kLifetime;
            return obj;
        });
        MakePool({"ItemSpeedFire"});
        Enter(GameStates::Playing);
    }
    // Spawn does not call Reset, so it is done here; afterwards the item holds its full kHealth
    // hit points.
    Item& Place() {
        Item& item = *Spawn("ItemSpeedFire", {1, 0, 0}).GetComponent<Item>();
        item.Reset();
        return item;
    }
};

TEST_F(SmallPickupTest, EveryHitButTheLastSwellsItAndTheLastPostsItsKind) {
    SmallFieldListener activated;
    Listen(activated, {GameEventType::ActivateItem});
    Item& item = Place();
    EXPECT_EQ(item.hp(), kHealth);
    const float x = item.transform().localScale().x;
    // With kHealth at 2 this is a single hit, so the scale grows by one kGrowStep.
    for (int hit = 1; hit < kHealth; ++hit) item.TakeDamage(1);
    EXPECT_NEAR(item.transform().localScale().x, x + (kHealth - 1) * Item::kGrowStep, 1e-5f);
    // Without this dispatch, a message posted too early would sit unseen in the queue and the
    // check for an empty list would prove nothing.
    Dispatch();
    EXPECT_TRUE(activated.got.empty());
    item.TakeDamage(1);
    EXPECT_FALSE(item.gameObject().activeSelf());
    Dispatch();
    ASSERT_EQ(activated.got.size(), 1u);
    EXPECT_EQ(activated.got[0].GetPickupType("type"), PickupType::SpeedFire);
}

TEST_F(SmallPickupTest, ItShrinksOnlyAfterItsLifetimeOfPlay) {
    Item& item = Place();
    Enter(GameStates::Pause);
    // One second, four times the lifetime, so a lifetime that ran on in the pause would show.
    Frames(60);
    EXPECT_FALSE(item.shrinking()) << "a pause counts no lifetime";
    Enter(GameStates::Playing);
    // 0.25 s is 15 frames: 13 stop short of it, and the 4 that follow make 17. The two spare
    // frames on each side keep rounding in the summed frame times from deciding the result.
    Frames(static_cast<int>(kLifetime * 60) - 2);
    EXPECT_FALSE(item.shrinking());
    Frames(4);
    EXPECT_TRUE(item.shrinking());
}

class SmallPlanetTest : public SmallPlayFixture {
protected:
    // Shield and turret hang under the planet and start hidden, so that a test can see a pickup
    // show them. The turret is a bare object, since only its active state is looked at.
    SmallPlanetTest() {
        engine::SceneObject& obj = runtime.CreateObject("Planet");
        planet = &obj.AddComponent<Planet>();
        planet->context = &context;
        engine::SceneObject& shieldObj = runtime.CreateObject("PlanetShield", &obj.transform());
        planet->_shield = &shieldObj.AddComponent<PlanetShield>();
        shieldObj.SetActive(false);
        planet->_turret = &runtime.CreateObject("Turret", &obj.transform());
        planet->_turret->SetActive(false);
        // Must come before Enter, whose first call copies the field into the scene; a planet set
        // here later would not reach it.
        field.planet = planet;
        records.EnterStage(GamePageType::Stage, false);
        Enter(GameStates::Playing);
    }
    int hp() const { return records.battleInfo().PlanetHp(); }
    Planet* planet = nullptr;
};

TEST_F(SmallPlanetTest, HitsAndHealsMoveTheHitPointsTheSettingsGiveUpToTheirMaximum) {
    const int full = recordTables.values._planetHp;
    // The first case hits for 2 and must leave something, or the play would end in the middle of
    // the table.
    ASSERT_GT(full, 2);
    EXPECT_EQ(hp(), full);
    const struct {
        int dmg;
        int hpAfter;
    } cases[] = {{2, full - 2}, {-1, full - 1}, {-10, full}, {0, full}};
    // The cases build on each other, and negative damage heals up to the maximum: with 10 as the
    // full value, the hit points go 8, 9, 10, 10.
    for (const auto& c : cases) {
        planet->TakeDamage(c.dmg);
        EXPECT_EQ(hp(), c.hpAfter) << c.dmg;
        EXPECT_TRUE(states.IsCurrState(GameStates::Playing)) << c.dmg;
    }
}

TEST_F(SmallPlanetTest, TheHitForTheLastHitPointsEndsThePlayAndPickupsArmTheirParts) {
    context.Post(EventMsg(GameEventType::ActivateItem, {{"type", PickupType::Turret}}));
    context.Post(EventMsg(GameEventType::ActivateItem, {{"type", PickupType::PlanetShield}}));
    Dispatch();
    EXPECT_TRUE(planet->_turret->activeSelf());
    EXPECT_TRUE(planet->_shield->gameObject().activeSelf());
    // Deals exactly what is left. The shield armed above does not soften damage that arrives as
    // this message, so the hit points go to 0.
    context.Post(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", hp()}}));
    Dispatch();
    EXPECT_EQ(hp(), 0);
    EXPECT_TRUE(states.IsCurrState(GameStates::Death));
    EXPECT_FALSE(planet->gameObject().activeSelf());
}

class SmallShipTest : public SmallPlayFixture {
protected:
    // The look carries the index of the account's equipped ship, which ties its colour to this
    // ship. Both records are in the tables before the ship is added.
    SmallShipTest() {
        Res::ShipPerformance performance;
        performance._id = "ship";
        performance._bulletSpd = 4.5f;
        tables.performances = {performance};
        Res::Ship look;
        look._resIdx = records.accountInfo().Ship();
        look._color = {0.2f, 0.4f, 0.6f, 1.0f};
        tables.ships = {look};
        runtime.RegisterTemplate(Bullet::kTag, [this](engine::Runtime& rt) -> engine::SceneObject& {
            engine::SceneObject& obj = rt.CreateObject(Bullet::kTag);
            auto& bullet = obj.AddComponent<Bullet>();
            bullet.context = &context;
            bullet._body = &obj.AddComponent<engine::Rigidbody2D>();
            return obj;
        });
        MakePool({Bullet::kTag});
        engine::SceneObject& holder = runtime.CreateObject("Satellite");
        engine::SceneObject& sprite = runtime.CreateObject("Ship", &holder.transform());
        // The sprite sits 1.3 above the holder's centre, so turning the holder carries it round
        // that centre.
        sprite.transform().SetLocalPosition({0, 1.3f, 0});
        ship = &holder.AddComponent<Satellite>();
        ship->context = &context;
        ship->_sprite = &sprite.transform();
        ship->_spriteRender = &sprite.AddComponent<engine::SpriteRenderer>();
        field.satellite = ship;
        Enter(GameStates::Playing);
    }
    size_t freeBullets() const { return context.pool->FreeCount(Bullet::kTag); }
    Satellite* ship = nullptr;
};

TEST_F(SmallShipTest, AShotLeavesOutwardAtTheBulletSpeedOfItsRecordInTheEquippedShipsColour) {
    EXPECT_EQ(ship->_spriteRender->color(), tables.ships[0]._color);
    const size_t free = freeBullets();
    ship->Shoot();
    ASSERT_EQ(freeBullets(), free - 1);
    const Bullet* shot = nullptr;
    runtime.ForEachObjectOfType<Bullet>([&shot](const Bullet& bullet) { shot = &bullet; });
    ASSERT_NE(shot, nullptr);
    // The test has run no frame since the shot, so this is the velocity the shot itself gave:
    // straight up at the record's 4.5.
    const engine::Vec2 velocity = shot->_body->velocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(velocity.y, tables.performances[0]._bulletSpd, 1e-5f);
}

TEST_F(SmallShipTest, AShipTheTutorialHoldsKeepsTheReleaseFromFiringOnlyInTheTutorial) {
    const struct {
        bool held;
        bool tutorial;
        size_t shots;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
    // No frame runs between the cases, so fired bullets stay out: the two cases that fire use up
    // the pool's stock of two, and a third would start with none free.
    for (const auto& c : cases) {
        ship->SetHeldByTutorial(c.held);
        records.IsTutorial = c.tutorial;
        const size_t free = freeBullets();
        ship->RotateRocketNew();
        EXPECT_EQ(free - freeBullets(), c.shots) << c.held << c.tutorial;
    }
}

}  // namespace
}  // namespace og::test

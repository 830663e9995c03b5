// The ship and the turret: the eight positions, shots on release, speed-fire, the turret's
// timing, and what a bullet does by the tag of what it touches.

#include <cmath>

#include "PlayFixture.h"
#include "effects/SpriteFlash.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/Enemy.h"
#include "gameplay/Item.h"
#include "gameplay/Planet.h"
#include "gameplay/PlayView.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"
#include "gameplay/Turret.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

// Drives the ship of an entered play scene through its joystick and judges the result from the
// ship's rotation, the pool's count of free bullets, bullet velocities and the traced sounds and
// shots. Tests that must watch a particular bullet first take and give back the whole stock, which
// tells them the order in which the pool hands bullets out. The bullet tests put a target straight
// above the ship, tap, and step enough frames for the bullet to arrive. Directions are unit
// vectors, in degrees counterclockwise from +x.
engine::Vec2 Direction(double degrees) {
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
}

// A drag is measured from +x and the ship's rotation from +y, so the expected value is the drag
// less 90, rounded to a multiple of 45: 130 gives 40 and so 45. A tie goes to the even multiple:
// 112.5 leaves 22.5, half a step, and ends at 0, while 157.5 leaves 67.5, one and a half steps,
// and ends at 90.
TEST(SatelliteStepTest, DragDirectionsGoToTheNearestOfEightPositionsAndHalvesToTheEvenOne) {
    const struct {
        double drag;
        float rotation;
    } cases[] = {{90, 0},   {45, -45},  {0, -90},    {-90, -180}, {180, 90},
                 {135, 45}, {112.5, 0}, {157.5, 90}, {100, 0},    {130, 45}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Satellite::StepRotation(Direction(c.drag)), c.rotation) << c.drag;
}

class ShipTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay();
    }
    Satellite& ship() const { return *field().satellite; }
    ShipJoystick& stick() const { return *field().joystick; }
    size_t freeBullets() const { return pool().FreeCount("Bullet"); }
    // Angles above 180 read as negative, so a clockwise quarter turn held as 270 gives -90;
    // exactly 180 stays 180.
    float shipRotation() const {
        const float z = ship().transform().eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Steps two frames before it reads the trace, so a call moves bullets and timers on and
    // belongs after checks that need the moment of the shot.
    int Weapons() {
        Frames(2);
        int n = 0;
        for (const auto& line : _trace.Take("sound")) n += line["id"] == "weapon";
        return n;
    }
};

TEST_F(ShipTest, AReleaseTurnsTheShipAndFiresOneShotOutward) {
    _trace.Take("sound");
    // Bullets taken and given back come out again in the same order, so bullets[0] is the next one
    // fired and bullets[1] shows whether a second shot followed.
    auto bullets = TakeAll("Bullet");
    GiveBack(bullets);
    stick().Drag({1, 0});
    stick().Release();
    EXPECT_NEAR(shipRotation(), -90.0f, 1e-3f);
    EXPECT_EQ(stick().direction(), engine::Vec2{});
    ASSERT_TRUE(bullets[0]->activeSelf());
    EXPECT_FALSE(bullets[1]->activeSelf());
    const engine::Vec2 v = bullets[0]->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, ship().bulletSpeed(), 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(bullets[0]->transform().position().x, ship()._sprite->position().x, 1e-4f);
    EXPECT_EQ(Weapons(), 1);
}

TEST_F(ShipTest, ATapInsideTheDeadZoneFiresWithoutTurning) {
    stick().SetDeadZone(0.5f);
    // Turns the ship away from the top first, so that a wrong turn by the short drag would show.
    // That drag is about 0.22 long, under the dead zone of 0.5.
    stick().Drag({-1, 0});
    stick().Release();
    const float rotation = shipRotation();
    const size_t before = freeBullets();
    stick().Drag({0.2f, 0.1f});
    stick().Release();
    EXPECT_FLOAT_EQ(shipRotation(), rotation);
    EXPECT_EQ(freeBullets(), before - 1);
    stick().Tap();
    EXPECT_EQ(freeBullets(), before - 2);
}

// The hold lasts only while the round is a tutorial: a restart into a plain round frees
// the ship even though the tutorial never let go.
TEST_F(ShipTest, AShipHeldByTheTutorialNeitherTurnsNorFiresUntilTheRoundIsNoTutorial) {
    const struct {
        bool held, tutorial, fires;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        // A case that fires leaves the ship at -90, so each case starts from the top again.
        ship().transform().SetEulerAngles(engine::Vec3::Zero());
        ship().SetHeldByTutorial(c.held);
        info().IsTutorial = c.tutorial;
        const size_t before = freeBullets();
        stick().Drag({1, 0});
        stick().Release();
        EXPECT_EQ(freeBullets(), c.fires ? before - 1 : before) << c.held << c.tutorial;
        EXPECT_NEAR(shipRotation(), c.fires ? -90.0f : 0.0f, 1e-3f) << c.held << c.tutorial;
    }
}

// A release that reaches the dead zone's edge turns the ship; one just inside only fires.
TEST_F(ShipTest, AReleaseAtTheDeadZonesEdgeTurnsAndOneJustInsideDoesNot) {
    const struct {
        float deadZone;
        engine::Vec2 drag;
        float rotation;
    } cases[] = {{0.5f, {0.5f, 0}, -90},    {0.5f, {0.4999f, 0}, 0},  {0.25f, {0, -0.25f}, 180},
                 {0.25f, {0, -0.2499f}, 0}, {0.45f, {-0.45f, 0}, 90}, {0.45f, {-0.4499f, 0}, 0}};
    for (const auto& c : cases) {
        ship().transform().SetEulerAngles(engine::Vec3::Zero());
        stick().SetDeadZone(c.deadZone);
        const size_t before = freeBullets();
        stick().Drag(c.drag);
        stick().Release();
        // Compares sizes only, because a half turn can read with either sign: 180 stays 180, but
        // 180.001 becomes -179.999.
        EXPECT_NEAR(std::fabs(shipRotation()), std::fabs(c.rotation), 1e-3f) << c.deadZone << " " << c.drag.x;
        EXPECT_EQ(freeBullets(), before - 1) << c.deadZone << " " << c.drag.x;
    }
}

TEST_F(ShipTest, SpeedFireFansThreeShotsOutWithOneSoundAndEndsAfterFiveSeconds) {
    mgr().PushEventMsg(EventMsg(GameEventType::ActivateItem, {{"type", PickupType::SpeedFire}}));
    Frames(2);
    ASSERT_TRUE(ship().powerUp());
    _trace.Take("sound");
    auto bullets = TakeAll("Bullet");
    GiveBack(bullets);
    _trace.Take("shot");
    stick().Release();  // a tap at the top: outward is +y, the right axis +x
    const auto shots = _trace.Take("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["by"], "ship");
    EXPECT_EQ(shots[0]["bullets"], 3) << "speed-fire's three bullets, in one shot";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(bullets[i]->activeSelf()) << i;
    EXPECT_FALSE(bullets[3]->activeSelf());
    const auto vel = [&](int i) { return bullets[i]->GetComponent<engine::Rigidbody2D>()->velocity(); };
    // The first bullet flies straight, the second to the left and the third to the right; the
    // outer two move outward at 1 to 1.1 times the bullet speed.
    EXPECT_NEAR(vel(0).x, 0.0f, 1e-4f);
    EXPECT_LT(vel(1).x, -1.0f);  // i = -1: 2 × -1 plus at most the spread
    EXPECT_GT(vel(2).x, 1.0f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(vel(i).y, ship().bulletSpeed() - 1e-3f);
        EXPECT_LE(vel(i).y, ship().bulletSpeed() * 1.1f + 1e-3f);
    }
    EXPECT_EQ(Weapons(), 1);
    // 300 frames are 5 s at 60 a second; the two after the activation and the two inside Weapons
    // come on top.
    Frames(300);
    EXPECT_FALSE(ship().powerUp());
}

TEST_F(ShipTest, TheTurretFiresEveryAttackRateWhilePlayingAndLeavesAfterItsLifetime) {
    Planet& planet = *field().planet;
    Turret& turret = *planet._turret->GetComponent<Turret>();
    turret._timeAlive = 1.0f;
    planet.SetTurret();
    const size_t before = freeBullets();
    Frames(20);  // 0.33 s: below the 0.35 s attack rate
    EXPECT_EQ(freeBullets(), before);
    // 23 frames make 0.383 s, past the first shot at 0.35 s and short of a second at 0.7 s.
    Frames(3);
    EXPECT_EQ(freeBullets(), before - 1);
    const auto shots = _trace.Take("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["by"], "turret");
    EXPECT_EQ(shots[0]["bullets"], 1);
    EXPECT_LT(planet._turret->transform().eulerAngles().z, 360.0f);
    // The angle reads from 0 to 360, so a small clockwise turn shows as a value just below 360 and
    // not as a negative one.
    EXPECT_GT(planet._turret->transform().eulerAngles().z, 300.0f);  // turned clockwise
    states().SetState(GameStates::Pause);
    Frames(120);
    EXPECT_TRUE(planet._turret->activeSelf());  // paused time does not count
    states().SetState(GameStates::Playing);
    // With the 23 frames before the pause this makes 93, or 1.55 s of play, past the lifetime of 1
    // s.
    Frames(70);
    EXPECT_FALSE(planet._turret->activeSelf());
}

class BulletTagTest : public ShipTest {
protected:
    // A bullet shot from the top at whatever sits above the ship.
    engine::SceneObject& Fire() {
        // Learns which bullet comes next, so that the caller can watch it after the tap. A tap
        // does not turn the ship, so the shot goes straight up only while the test has left the
        // ship at the top. Once the bullet is back in the pool, the reference shows it as
        // inactive.
        auto bullets = TakeAll("Bullet");
        GiveBack(bullets);
        stick().Tap();
        return *bullets[0];
    }
};

TEST_F(BulletTagTest, ABulletHurtsAUnitAndGoesBack) {
    Enemy& unit = *Spawn("EnemyHeavy", {0, 3.5f, 0}).GetComponent<Enemy>();
    unit.SetStun();
    engine::SceneObject& bullet = Fire();
    // 20 frames at 12 units a second carry the bullet 4 units, enough to reach a target at 3.5.
    Frames(20);
    EXPECT_EQ(unit.health(), 3);
    EXPECT_FALSE(bullet.activeSelf());
}

TEST_F(BulletTagTest, ABulletCollectsPickupsAndStopsAtWalls) {
    engine::SceneObject& obj = Spawn("ItemTurret", {0, 3.5f, 0});
    obj.GetComponent<Item>()->Reset();
    engine::SceneObject& first = Fire();
    Frames(20);
    EXPECT_EQ(obj.GetComponent<Item>()->hp(), 2);
    EXPECT_FALSE(first.activeSelf());
    // Cleared away so that the second bullet meets nothing before the wall.
    pool().PoolObject(obj);
    engine::SceneObject& second = Fire();
    Frames(60);  // 8 units at 12 a second
    EXPECT_FALSE(second.activeSelf());
}

// The walls stand along the play view's edges: a unit is shot only once it shows.
TEST_F(BulletTagTest, AShotStopsAtTheEdgeOfTheView) {
    const engine::Camera& camera = *field().camCtrl->cam;
    const float top = PlayView::HalfSize(camera, camera.orthographicSize()).y;
    // With a reach of 0.3, the first unit ends 0.2 below the view's edge and is fully in sight;
    // the second begins 0.15 above the edge, so the wall takes the bullet first.
    const struct {
        float y;
        bool hit;
    } cases[] = {{top - 0.5f, true}, {top + 0.45f, false}};  // units reach 0.3 about their centre
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        engine::SceneObject& obj = Spawn("EnemyHeavy", {0, c.y, 0});
        Enemy& unit = *obj.GetComponent<Enemy>();
        unit.SetStun();
        const int before = unit.health();
        engine::SceneObject& bullet = Fire();
        Frames(40);
        EXPECT_EQ(unit.health() < before, c.hit);
        EXPECT_FALSE(bullet.activeSelf()) << "stopped by the unit or the wall";
        pool().PoolObject(obj);
    }
}

TEST_F(BulletTagTest, AShieldPartStopsTheBulletAndFlashesWithoutHurtingTheUnit) {
    engine::SceneObject& target = runtime.CreateObject("Target");
    // The tag is what stops the bullet: an untagged collider of the same size at the same place
    // lets it through, as ABulletPassesThroughAnythingElse shows.
    target.SetTag("Shield");
    target.transform().SetPosition({0, 3.5f, 0});
    auto& sr = target.AddComponent<engine::SpriteRenderer>();
    sr.SetColor({0.5f, 0.5f, 1, 1});
    target.AddComponent<SpriteFlash>()._sprite = &sr;
    target.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    engine::SceneObject& bullet = Fire();
    bool flashed = false;
    // Looks after each frame and stops at the first white one, because the flash is short and a
    // single look at the end could miss it.
    for (int i = 0; i < 20 && !flashed; ++i) {
        Frames(1);
        flashed = sr.color() == engine::Color::White();
    }
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(bullet.activeSelf());
    Frames(5);
    EXPECT_EQ(sr.color(), (engine::Color{0.5f, 0.5f, 1, 1}));
}

// The part turns about the unit, so which roll came up decides whether the ship's shot
// (from the planet's side) meets the part or the unit.
TEST_F(BulletTagTest, AShieldUnitsPartStopsTheShipsShotOnlyWhenItsRollHoldsItTowardThePlanet) {
    struct Case {
        float rotation;
        bool shown;
        int healthAfter;
    };
    // The unit has 2 health and a bullet takes 1. At -180 the part lies between ship and unit,
    // which keeps its 2; at 89 the part is out of the shot's way and at 0 it is hidden, so the
    // unit drops to 1.
    for (const Case& c : {Case{-180.0f, true, 2}, Case{89.0f, true, 1}, Case{0.0f, false, 1}}) {
        Enemy& unit = *Spawn("EnemyShield", {0, 3.5f, 0}).GetComponent<Enemy>();
        unit.SetStun();
        engine::Transform* part = unit.transform().Find(Enemy::kShieldPartName);
        ASSERT_NE(part, nullptr);
        part->SetLocalEulerAngles({0.0f, 0.0f, c.rotation});
        part->gameObject().SetActive(c.shown);
        Frames(1);
        engine::SceneObject& bullet = Fire();
        Frames(20);
        EXPECT_EQ(unit.health(), c.healthAfter) << "part at " << c.rotation << (c.shown ? "" : ", hidden");
        EXPECT_FALSE(bullet.activeSelf());
        pool().PoolObject(unit.gameObject());
    }
}

TEST_F(BulletTagTest, ABulletPassesThroughAnythingElse) {
    engine::SceneObject& other = runtime.CreateObject("Cloud");
    other.transform().SetPosition({0, 3.5f, 0});
    other.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    engine::SceneObject& bullet = Fire();
    // 15 frames carry the bullet 3 units. The collider ends at 3.5 + 0.5 = 4, so a height above 4
    // puts the bullet's centre past it, with the wall not yet reached.
    Frames(15);
    EXPECT_TRUE(bullet.activeSelf());
    EXPECT_GT(bullet.transform().position().y, 4.0f);
}

}  // namespace
}  // namespace og::test

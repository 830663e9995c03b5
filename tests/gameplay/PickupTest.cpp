// Pickups: growing with each hit, applying on the last, and shrinking away once their
// lifetime of play has run out.

#include <algorithm>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/SceneObject.h"
#include "gameplay/Item.h"
#include "gameplay/Planet.h"
#include "gameplay/PlanetShield.h"
#include "gameplay/Satellite.h"

namespace og::test {
namespace {

// Puts pooled pickups into a running stage and drives them with damage and with hand-stepped
// frames. The last hit hides a pickup at once, while its effect on the planet or satellite is
// looked for a few frames later. A lifetime that runs out starts a shrink instead, which ends with
// the pickup hidden and back at its default scale. The pickup trace lines tell these endings
// apart.
class PickupTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay();
    }
    Item& Place(std::string_view name) {
        Item& item = *Spawn(name, {1.75f, 0, 0}).GetComponent<Item>();
        item.Reset();
        return item;
    }
};

TEST_F(PickupTest, ThreeHitsOfOneGrowItTwiceThenApplyItAtItsDefaultScale) {
    Item& item = Place("ItemTurret");
    ASSERT_EQ(item.health, 3);
    const float x = item.transform().localScale().x;
    item.TakeDamage(1);
    item.TakeDamage(1);
    // Each hit that leaves health adds 0.2 to x, so two make 0.4; z stays at 1.
    EXPECT_NEAR(item.transform().localScale().x, x + 0.4f, 1e-5f);
    EXPECT_EQ(item.transform().localScale().z, 1.0f);
    item.TakeDamage(1);
    EXPECT_FALSE(item.gameObject().activeSelf());
    // The default scale is back before the pickup is reused, so its next use doesn't start
    // enlarged.
    EXPECT_FLOAT_EQ(item.transform().localScale().x, x);
    Frames(3);
    EXPECT_TRUE(field().planet->_turret->activeSelf());
    const auto pickups = _trace.Take("pickup");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]["type"], "Turret");
}

TEST_F(PickupTest, EachKindAppliesItsEffect) {
    // Damage of 10 exceeds the pickup's health, so a single call is already the last hit.
    Place("ItemSpeedFire").TakeDamage(10);
    Place("ItemPlanetShield").TakeDamage(10);
    Frames(4);
    EXPECT_TRUE(field().satellite->powerUp());
    EXPECT_TRUE(field().planet->_shield->gameObject().activeSelf());
}

TEST_F(PickupTest, AnExpiredPickupShrinksOnceAtItsSteadyPaceAndGoesBackAtItsDefaultScale) {
    Item& item = Place("ItemSpeedFire");
    item.timeAlive = 0.5f;
    // Place has already reset the pickup with its former lifetime, so it takes a second Reset to
    // start one of 0.5 seconds.
    item.Reset();
    const engine::Vec3 scale = item.transform().localScale();
    // 29 frames at 60 a second are 0.483 s, just short of the lifetime; 3 more make 0.533 s, just
    // past it.
    Frames(29);
    EXPECT_FALSE(item.shrinking());
    Frames(3);
    EXPECT_TRUE(item.shrinking());
    // One shrink loses 0.5 of the scale's length a second; stacked ones would be gone by now.
    Frames(60);
    ASSERT_TRUE(item.gameObject().activeSelf());
    // 60 frames are one second, hence the loss of 0.5. The tolerance covers the few frames of
    // shrinking that may have passed before the count began, each worth about 0.008.
    EXPECT_NEAR(item.transform().localScale().Length(), scale.Length() - 0.5f, 0.05f);
    for (int i = 0; i < 600 && item.gameObject().activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_EQ(item.transform().localScale(), scale);
    const auto pickups = _trace.Take("pickup");
    ASSERT_EQ(pickups.size(), 1u) << "one expiry, however long the shrink";
    EXPECT_EQ(pickups[0]["type"], "SpeedFire");
    EXPECT_EQ(pickups[0]["event"], "expired");
}

TEST_F(PickupTest, TheSweepAtDeathTracesEachPickupStillOnTheField) {
    Place("ItemTurret");
    Place("ItemPlanetShield");
    // Drops what was traced so far, so that only lines from the sweep are read below.
    _trace.Take("pickup");
    mgr().PushEventMsg(EventMsg(GameEventType::PoolObject));
    Frames(2);
    std::vector<std::string> swept;
    for (const auto& line : _trace.Take("pickup")) {
        EXPECT_EQ(line["event"], "swept");
        swept.push_back(line["type"]);
    }
    // Sorted because the order of the sweep is not part of what is checked.
    std::sort(swept.begin(), swept.end());
    EXPECT_EQ(swept, (std::vector<std::string>{"PlanetShield", "Turret"}));
    mgr().PushEventMsg(EventMsg(GameEventType::PoolObject));
    Frames(2);
    EXPECT_TRUE(_trace.Take("pickup").empty()) << "a pickup already back in the pool is not swept again";
}

TEST_F(PickupTest, ALastHitWhileShrinkingStillCollectsIt) {
    Item& item = Place("ItemPlanetShield");
    item.timeAlive = 0.1f;
    item.Reset();
    const engine::Vec3 scale = item.transform().localScale();
    // The lifetime ends after about 6 frames, which leaves some 0.4 s of shrinking: about 0.2 of
    // length is lost, and the pickup is still there to be hit.
    Frames(30);
    ASSERT_TRUE(item.shrinking());
    item.TakeDamage(3);
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_EQ(item.transform().localScale(), scale);
    Frames(3);
    EXPECT_TRUE(field().planet->_shield->gameObject().activeSelf());
}

TEST_F(PickupTest, PausingStopsTheLifetime) {
    Item& item = Place("ItemTurret");
    item.timeAlive = 0.5f;
    item.Reset();
    Frames(15);
    states().SetState(GameStates::Pause);
    // Two seconds of pause would use up the 0.5 s lifetime if it kept running. Only the 15 frames
    // before and the 18 after count, together 0.55 s.
    Frames(120);
    EXPECT_FALSE(item.shrinking());
    states().SetState(GameStates::Playing);
    Frames(18);
    EXPECT_TRUE(item.shrinking());
}

}  // namespace
}  // namespace og::test

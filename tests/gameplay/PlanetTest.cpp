// The planet: hits, heals and the fatal hit, in their order, and its one-hit shield.

#include "PlayFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/Enemy.h"
#include "gameplay/Planet.h"
#include "gameplay/PlanetShield.h"
#include "state/GameInfo.h"

namespace og::test {
namespace {

class PlanetTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay();
    }
    Planet& planet() const { return *field().planet; }
    int hp() const { return info().battleInfo().PlanetHp(); }
};

struct HitCase {
    int startDamage;  // taken first, to leave fewer hit points
    int dmg;
    int hpAfter;
    bool shakes;
    bool flashesDamage;
};

TEST_F(PlanetTest, HitsAndHealsChangeTheHitPointsFlashAndShakeOnlyOnHits) {
    const int full = hp();
    const HitCase cases[] = {
        {0, 2, full - 2, true, true},     // a hit
        {2, -1, full - 1, false, false},  // a heal
        {0, -10, full, false, false},     // a heal at full health stays at the maximum
        {1, 0, full - 1, false, false},   // zero counts as a heal
    };
    for (const HitCase& c : cases) {
        info().battleInfo().TakeDamage(-100);
        info().battleInfo().TakeDamage(c.startDamage);
        Frames(30);
        planet().TakeDamage(c.dmg);
        EXPECT_EQ(hp(), c.hpAfter) << c.dmg;
        EXPECT_EQ(mgr().camCtrl()->shaking(), c.shakes) << c.dmg;
        EXPECT_EQ(planet().sr->color(), c.flashesDamage ? planet()._damagedColor : planet()._recoveryColor) << c.dmg;
        Frames(3);
        EXPECT_EQ(planet().sr->color(), engine::Color::White()) << c.dmg;
        EXPECT_TRUE(states().IsCurrState(GameStates::Playing));
    }
    EXPECT_TRUE(effects.waves.empty());
}

TEST_F(PlanetTest, AHitForExactlyTheRemainingHitPointsIsFatalAndSwitchesToDeathBeforeTheHitPointsFall) {
    TraceSince();
    planet().TakeDamage(hp());
    EXPECT_EQ(hp(), 0);
    EXPECT_TRUE(states().IsCurrState(GameStates::Death));
    EXPECT_TRUE(mgr().camCtrl()->shaking());
    ASSERT_EQ(effects.waves.size(), 2u);
    EXPECT_EQ(effects.waves[0].speed, 1.0f);
    EXPECT_EQ(effects.waves[1].speed, 3.0f);
    EXPECT_EQ(effects.waves[0].radius, 1.0f);
    EXPECT_EQ(effects.waves[0].amplitude, 0.125f);
    // The state switch is written before the hit-point change is posted.
    std::vector<std::string> order;
    for (const auto& line : TraceSince()) {
        if (line["k"] == "state") order.push_back("state " + line["to"].get<std::string>());
        if (line["k"] == "post" && line.dump().find("UpdatePlanetHp") != std::string::npos) order.push_back("hp");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"state Death", "hp"}));
    Frames(1);
    const auto sounds = _trace.Take("sound");
    bool explosion = false;
    for (const auto& s : sounds) explosion |= s["id"] == "explosion_p";
    EXPECT_TRUE(explosion);
}

TEST_F(PlanetTest, UnitsTouchingThePlanetPostTheirDamageAndTheShieldAbsorbsOneHostileUnit) {
    const int full = hp();
    // A hostile unit reaches the planet.
    Spawn("EnemyHeavy", {0, 0.5f, 0});
    Frames(6);
    EXPECT_EQ(hp(), full - 2);
    // A friendly one heals it by its damage.
    Spawn("FriendHealer", {0, 0.5f, 0});
    Frames(6);
    EXPECT_EQ(hp(), full - 1);

    planet().ActivateShield();
    const int score = info().battleInfo().Score();
    Spawn("EnemyNormal", {0, 1.5f, 0});
    Frames(2);
    PlanetShield& shield = *planet()._shield;
    EXPECT_EQ(shield.sr->color(), engine::Color::White());
    Frames(5);
    EXPECT_FALSE(shield.gameObject().activeSelf());
    EXPECT_EQ(hp(), full - 1);
    EXPECT_EQ(info().battleInfo().Score(), score);  // no score for a shield kill
    // Shown again, it takes the next one with its collider back on.
    planet().ActivateShield();
    EXPECT_TRUE(shield._col->enabled());
}

TEST_F(PlanetTest, AFriendlyUnitPassesTheShieldAndHeals) {
    info().battleInfo().TakeDamage(2);
    const int before = hp();
    planet().ActivateShield();
    Spawn("FriendHealer", {0, 1.5f, 0});
    Frames(60);
    EXPECT_TRUE(planet()._shield->gameObject().activeSelf());
    EXPECT_EQ(hp(), before + 1);
}

}  // namespace
}  // namespace og::test

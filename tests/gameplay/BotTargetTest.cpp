// What the built-in player aims at: the hostile unit closest to the planet when one is
// near, else a pickup, else the closest hostile unit; never a friendly one, nothing off
// the screen.

#include <optional>

#include "PlayFixture.h"
#include "app/Bot.h"
#include "gameplay/Enemy.h"
#include "gameplay/Item.h"

namespace og::test {
namespace {

struct Placed {
    const char* name;
    engine::Vec3 pos;
};

class BotTargetTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        EnterPlay(true);  // the tutorial holds the spawners: only what a case places is there
        Frames(2);
    }
};

TEST_F(BotTargetTest, TheNearHostileUnitFirstThenAPickupThenTheClosestUnit) {
    const struct {
        std::vector<Placed> field;
        std::optional<engine::Vec2> aim;
    } cases[] = {
        {{}, std::nullopt},
        {{{"FriendHealer", {0, 2, 0}}}, std::nullopt},
        {{{"EnemyNormal", {0, 6.0f, 0}}}, engine::Vec2{0, 6.0f}},
        {{{"EnemyNormal", {0, 9.0f, 0}}}, std::nullopt},
        {{{"EnemyNormal", {5, 0, 0}}, {"EnemyFast", {0, -4, 0}}}, engine::Vec2{0, -4}},
        {{{"EnemyNormal", {5, 0, 0}}, {"ItemTurret", {0, 1.75f, 0}}}, engine::Vec2{0, 1.75f}},
        {{{"EnemyNormal", {0, -3, 0}}, {"ItemSpeedFire", {0, 1.75f, 0}}}, engine::Vec2{0, -3}},
        {{{"FriendHealer", {0, 1.5f, 0}}, {"EnemyShield", {-4, 0, 0}}}, engine::Vec2{-4, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::vector<engine::SceneObject*> placed;
        for (const Placed& p : c.field) {
            placed.push_back(&Spawn(p.name, p.pos));
            if (auto* enemy = placed.back()->GetComponent<Enemy>()) enemy->SetStun();
        }
        const auto aim = Bot::ChooseTarget(runtime);
        ASSERT_EQ(aim.has_value(), c.aim.has_value()) << "case " << n;
        if (aim) {
            EXPECT_NEAR(aim->x, c.aim->x, 1e-4f) << "case " << n;
            EXPECT_NEAR(aim->y, c.aim->y, 1e-4f) << "case " << n;
        }
        for (engine::SceneObject* obj : placed) pool().PoolObject(*obj);
        ++n;
    }
}

}  // namespace
}  // namespace og::test

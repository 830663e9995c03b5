// A kill's or the planet's burst: its shards fly out evenly and fade, and it takes nothing
// from the game's random source.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/Burst.h"

namespace og {
namespace {

// A power of two, so 16 steps add up to exactly 0.25 seconds without rounding.
constexpr float kDt = 1.0f / 64.0f;

TEST(BurstTest, ShardsFlyOutEvenlyFadeAndTheBurstEnds) {
    engine::Runtime rt;
    rt.random().Seed(9);
    const int before = rt.random().Range(0, 1 << 30);
    // Seeding again rewinds the source: if the burst draws nothing, the draw at the end of the
    // test gives the same number as this first one.
    rt.random().Seed(9);
    engine::SceneObject& obj = rt.CreateObject("Burst");
    // Kept inactive until the shards and the settings are in place, so the burst starts with all
    // of them.
    obj.SetActive(false);
    for (int i = 0; i < 4; ++i) rt.CreateObject("Shard", &obj.transform()).AddComponent<engine::SpriteRenderer>();
    auto& burst = obj.AddComponent<Burst>();
    burst.speed = 2.0f;
    burst.duration = 0.5f;
    burst.flash = 0.8f;
    obj.SetActive(true);
    for (int i = 0; i < 16; ++i) rt.Step(kDt);  // a quarter of a second
    const engine::Vec3 right = obj.transform().GetChild(0)->localPosition();
    const engine::Vec3 up = obj.transform().GetChild(1)->localPosition();
    // Four shards lie 90 degrees apart, the first to the right and the second straight up.
    EXPECT_NEAR(right.x, up.y, 1e-4f) << "every shard as far out";
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    EXPECT_GT(right.x, 0.3f);
    const float alpha = obj.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->color().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_TRUE(obj.activeSelf());
    // 36 steps in all make 0.5625 seconds, just past the duration of 0.5.
    for (int i = 0; i < 20; ++i) rt.Step(kDt);
    EXPECT_FALSE(obj.activeSelf()) << "gone once faded";
    EXPECT_EQ(rt.random().Range(0, 1 << 30), before);
}

TEST(BurstTest, ShardsFadeLinearlyToNothing) {
    EXPECT_FLOAT_EQ(Burst::Alpha(0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Burst::Alpha(0.5f, 1.0f), 0.5f);
    // Past the end, 1 - 1.5 would be negative, so the result is held at 0.
    EXPECT_FLOAT_EQ(Burst::Alpha(1.5f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace og

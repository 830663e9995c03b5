// The sprite effects: the hit flash, the material fades and the position jitter.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/ObjectShaking.h"
#include "effects/SpriteFlash.h"
#include "effects/VisualShader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace og {
namespace {

// Runs each effect on a fresh runtime in steps of a sixtieth of a second. SpriteFlash is a
// component and advances with the runtime, while VisualShader and ObjectShaking are plain objects
// whose Update the tests call after each step.
class SpriteEffectsTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    engine::Runtime runtime;
};

TEST_F(SpriteEffectsTest, AFlashTurnsWhiteThenPutsBackTheColourAndAWhiteSpriteStaysAsItIs) {
    engine::SceneObject& obj = runtime.CreateObject("target");
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    const engine::Color tint{0.2f, 0.4f, 0.6f, 1};
    sr.SetColor(tint);
    auto& flash = obj.AddComponent<SpriteFlash>();
    flash._sprite = &sr;
    flash.StartFlash(tint, 0.05f);
    flash.StartFlash(tint, 0.05f);  // sees white: ends at once
    EXPECT_EQ(sr.color(), engine::Color::White());
    // Four frames are about 0.067 seconds, past the flash's 0.05.
    Frames(4);
    EXPECT_EQ(sr.color(), tint);

    sr.SetColor(engine::Color::White());
    // The colour passed in differs from the sprite's own, so a flash that ran here would leave the
    // tint behind.
    flash.StartFlash(tint, 0.05f);
    Frames(4);
    EXPECT_EQ(sr.color(), engine::Color::White());

    // With an inactive parent the flash must not begin: the tint is still there right after the
    // call, with no frame in between.
    engine::SceneObject& parent = runtime.CreateObject("parent");
    parent.SetActive(false);
    flash._parent = &parent;
    sr.SetColor(tint);
    flash.StartFlash(tint, 0.05f);
    EXPECT_EQ(sr.color(), tint);
}

TEST_F(SpriteEffectsTest, TheFadeOutCallsBackOnceHalfASecondLaterAndTheRimFlashFadesOnEveryRenderer) {
    engine::SceneObject& obj = runtime.CreateObject("owner");
    auto& own = obj.AddComponent<engine::SpriteRenderer>();
    // The child and its renderer exist before SetOwner, so the owner's tree is complete when the
    // shader receives it.
    auto& childSprite = runtime.CreateObject("child", &obj.transform()).AddComponent<engine::SpriteRenderer>();
    VisualShader shader;
    shader.SetOwner(obj.transform());
    shader.SetRimColor({1, 0, 0, 1});
    EXPECT_EQ(childSprite.material().GetColor("_RimColor"), (engine::Color{1, 0, 0, 1}));
    int calls = 0;
    shader.Hide([&calls] { ++calls; });
    // 29 frames are about 0.483 seconds, just short of the half second; the five further on bring
    // it to about 0.567.
    for (int i = 0; i < 29; ++i) {
        runtime.Step(1.0f / 60.0f);
        shader.Update();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_GT(own.material().GetFloat("_Alpha"), 0.0f);
    for (int i = 0; i < 5; ++i) {
        runtime.Step(1.0f / 60.0f);
        shader.Update();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own.material().GetFloat("_Alpha"), 0.0f);
    EXPECT_EQ(childSprite.material().GetFloat("_RimPower"), 0.0f);
    // An update after the end must not call back again.
    shader.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(SpriteEffectsTest, AShakeOfPowerOneMovesOnEveryOtherUpdateByLessThanATenthAndEndsAtHome) {
    engine::SceneObject& obj = runtime.CreateObject("shaken");
    obj.transform().SetLocalPosition({1, 2, 0});
    ObjectShaking shaking;
    shaking.Init(obj);
    // Half a second is 30 frames: the first loop of 20 stays within the shake, and the second ends
    // ten frames past it.
    shaking.SetShaking(1, 0.5f);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        runtime.Step(1.0f / 60.0f);
        shaking.Update();
        const engine::Vec3 p = obj.transform().localPosition();
        // The extra 1e-6 absorbs the rounding from adding an offset to the home position and
        // subtracting it again.
        EXPECT_LE(std::fabs(p.x - 1.0f), 0.09f + 1e-6f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 0.09f + 1e-6f);
        if (i % 2 == 0) {  // the first update goes home, the second moves
            EXPECT_EQ(p, (engine::Vec3{1, 2, 0})) << i;
        }
        // Gathered over the whole loop, because an object that never left home would pass the
        // bounds above as well.
        moved |= p != engine::Vec3{1, 2, 0};
    }
    EXPECT_TRUE(moved);
    for (int i = 0; i < 20; ++i) {
        runtime.Step(1.0f / 60.0f);
        shaking.Update();
    }
    EXPECT_FALSE(shaking.shaking());
    EXPECT_EQ(obj.transform().localPosition(), (engine::Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace og

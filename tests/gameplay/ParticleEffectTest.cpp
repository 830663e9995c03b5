// The particle effect played with its UI tweens, in the world or hosted in a popup.

#include <gtest/gtest.h>

#include "effects/UIEffectEmitterWidget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenAlpha.h"
#include "gameplay/ParticleEffect.h"

namespace og {
namespace {

// Builds an effect root with a particle system and two alpha tweens as children, then starts it
// through PlayInScene or SetTargetUiTransform. Both restart the tweens, but only the first starts
// the particles; the second scales them and, when there is an emitter, hands the effect over to
// it. The fixture gives the effect its tweens but not the particle system, which the effect has to
// find by itself.
class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffectTest() {
        auto& particles = runtime.CreateObject("Sparks", &root.transform()).AddComponent<engine::ParticleSystem>();
        particles.Stop(engine::ParticleSystem::StopBehavior::StopEmittingAndClear);  // it played on creation
        sparks = &particles;
        for (bool reversed : {false, true}) {
            auto& tween =
                runtime.CreateObject(reversed ? "Out" : "In", &root.transform()).AddComponent<engine::TweenAlpha>();
            tween.SetFrom(0.0f);
            tween.SetTo(1.0f);
            tween.SetDuration(1.0f);
            // Half way through, one of them running backwards.
            tween.Play(!reversed);
            tween.Sample(0.5f);
            tweens.push_back(&tween);
            effect._tweeners.push_back({&tween});
        }
        effect._tweeners.push_back({});  // an empty slot is skipped
    }
    void ExpectTweensRestarted() {
        for (engine::TweenAlpha* tween : tweens) {
            EXPECT_TRUE(tween->playing());
            EXPECT_TRUE(tween->forward()) << "restarted forward whatever way it ran";
            // Factor 0 is the From end, so a forward tween still has its whole second to run.
            EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);
        }
    }

    engine::Runtime runtime;
    // Members are initialised in the order they are declared: root needs runtime, and effect needs
    // root. All of them are ready before the constructor body adds the children, so this order
    // must stay.
    engine::SceneObject& root = runtime.CreateObject("Effect");
    ParticleEffect& effect = root.AddComponent<ParticleEffect>();
    engine::ParticleSystem* sparks = nullptr;
    std::vector<engine::TweenAlpha*> tweens;
};

TEST_F(ParticleEffectTest, PlayingInTheSceneStartsTheParticlesAndEveryTweenFromItsBeginning) {
    // Guards the check after the call: a particle system plays on creation, so without the
    // fixture's Stop that check would pass even if PlayInScene did nothing.
    ASSERT_FALSE(sparks->isEmitting());
    effect.PlayInScene();
    EXPECT_TRUE(sparks->isEmitting());
    ExpectTweensRestarted();
}

TEST_F(ParticleEffectTest, HostedInAPopupItGoesToTheEmitterScalesItsParticlesAndRestartsItsTweens) {
    auto& emitter = root.AddComponent<UIEffectEmitterWidget>();
    engine::SceneObject& slot = runtime.CreateObject("Slot");
    auto& panel = runtime.CreateObject("Popup").AddComponent<engine::Panel>();
    // The three values differ, so a swapped axis or a uniform scale would show.
    effect._scale = {2.0f, 3.0f, 1.0f};

    effect.SetTargetUiTransform(&slot.transform(), &panel, 7);
    EXPECT_EQ(root.transform().parent(), &slot.transform());
    EXPECT_EQ(emitter.parentPanel(), &panel);
    EXPECT_EQ(root.transform().localScale(), effect._scale);
    // The particle system gets the scale as its own local scale, besides what it inherits from the
    // root.
    EXPECT_EQ(sparks->transform().localScale(), effect._scale);
    EXPECT_FALSE(sparks->isEmitting()) << "the emitter shows it when told to play";
    ExpectTweensRestarted();
}

TEST_F(ParticleEffectTest, WithoutAnEmitterOnlyTheScaleAndTheTweensChange) {
    effect._scale = {0.5f, 0.5f, 0.5f};
    // A null slot and panel are accepted here, since there is no emitter to take them.
    effect.SetTargetUiTransform(nullptr, nullptr, 0);
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(sparks->transform().localScale(), effect._scale);
    ExpectTweensRestarted();
}

TEST(EffectDataTest, AnInputRecordCarriesItsIndexAndValue) {
    const InputEffectData data(3, -40);
    EXPECT_EQ(data._index, 3);
    EXPECT_EQ(data._value, -40);
    // Code that holds only an EffectData can get the input record back this way. The cast compiles
    // only while EffectData has a virtual function.
    const EffectData& base = data;
    EXPECT_NE(dynamic_cast<const InputEffectData*>(&base), nullptr);
}

}  // namespace
}  // namespace og

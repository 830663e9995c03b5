// The floating-label pool: labels made on demand under the UI camera, following their object
// while their tween rises, going back to the pool when it ends, and reused oldest first.

#include <gtest/gtest.h>

#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/GoldLabelEffect.h"
#include "gameplay/LabelEffect.h"
#include "gameplay/LabelEffectMgr.h"
#include "ui/UiRootCtrl.h"

namespace og {
namespace {

// Tests the label pool on a bare runtime, with no game scene: one UI root, one followed object and
// a manager built by the fixture. A test shows labels, steps time in tenths of a second and
// compares the free count with the label objects found under the UI camera. Those two numbers
// together tell a reused label from a new one. Templates must be registered and the manager given
// its UI controller before the first label is shown.
class TestUiRoot final : public UiRootCtrl {};

constexpr std::string_view kDamage = ConstHelper::DamageUiPfName;
constexpr std::string_view kGold = ConstHelper::kGoldUiPfName;

// The raw pointers refer to objects that the runtime owns, so they are good only while it lives
// and the object has not been destroyed. The manager is declared after the runtime and is
// therefore destroyed before it.
class LabelEffectTest : public ::testing::Test {
protected:
    LabelEffectTest() {
        LabelEffectMgr::RegisterTemplates(rt);
        engine::SceneObject& ui = rt.CreateObject("UI Root");
        root = &ui.AddComponent<engine::UiRoot>();
        uiCtrl = &ui.AddComponent<TestUiRoot>();
        enemy = &rt.CreateObject("Enemy");
        // The base for the expected positions: x stays 1.0, and a damage label stands at y 2.0 +
        // 0.8 = 2.8.
        enemy->transform().SetPosition({1.0f, 2.0f, 0.0f});
        labels.Init(uiCtrl);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    // The labels of a template that exist, active or not.
    std::vector<LabelEffect*> Existing() {
        std::vector<LabelEffect*> found;
        // Labels hang under the camera, so the search starts there. Passing true brings in hidden
        // ones, without which a pooled label would look as if it had been destroyed. Gold labels
        // are found too, as they derive from LabelEffect.
        root->camera().gameObject().GetComponentsInChildren(found, true);
        return found;
    }

    engine::Runtime rt;
    engine::UiRoot* root = nullptr;
    TestUiRoot* uiCtrl = nullptr;
    engine::SceneObject* enemy = nullptr;
    LabelEffectMgr labels;
};

TEST_F(LabelEffectTest, ALabelShowsOverItsObjectUnderTheUiCamera) {
    labels.ShowLabelEffect(kDamage, "12", &enemy->transform(), {1, 0, 0, 1});
    const std::vector<LabelEffect*> made = Existing();
    ASSERT_EQ(made.size(), 1u);
    LabelEffect& label = *made[0];
    EXPECT_EQ(label.transform().parent(), &root->camera().transform());
    EXPECT_EQ(label.pfName(), kDamage);
    EXPECT_EQ(label.label()->text(), "12");
    EXPECT_EQ(label.label()->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(label.gameObject().activeSelf());
    // Without a main camera the world point is the UI point: the object raised by 0.8.
    EXPECT_NEAR(label.transform().position().x, 1.0f, 1e-4);
    EXPECT_NEAR(label.transform().position().y, 2.8f, 1e-4);

    enemy->transform().SetPosition({-3.0f, 0.0f, 0.0f});
    // One step is enough to follow: the new y is 0.0 + 0.8.
    Frames(1);
    EXPECT_NEAR(label.transform().position().x, -3.0f, 1e-4);
    EXPECT_NEAR(label.transform().position().y, 0.8f, 1e-4);
}

TEST_F(LabelEffectTest, ALabelGoesBackToThePoolWhenItsTweenEnds) {
    labels.ShowLabelEffect(kDamage, "5", &enemy->transform(), engine::Color::White());
    LabelEffect& label = *Existing().at(0);
    // Half a second in, the tween is still running; the five steps further down bring it to one
    // second, where it has ended.
    Frames(5);
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(labels.FreeCount(kDamage), 0u);
    Frames(5);
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_EQ(labels.FreeCount(kDamage), 1u);
    EXPECT_EQ(label.ownerTf(), nullptr);

    // Hidden, it no longer follows.
    const engine::Vec3 where = label.transform().position();
    enemy->transform().SetPosition({9, 9, 0});
    Frames(1);
    // Compared exactly, without a tolerance, since a hidden label should not be moved at all.
    EXPECT_EQ(label.transform().position(), where);
}

TEST_F(LabelEffectTest, FreeLabelsAreReusedOldestFirstAndRestartTheirTween) {
    labels.ShowLabelEffect(kDamage, "1", &enemy->transform(), engine::Color::White());
    // The head start makes the first label finish 0.3 s before the second, which fixes their order
    // in the free list.
    Frames(3);
    labels.ShowLabelEffect(kDamage, "2", &enemy->transform(), engine::Color::White());
    ASSERT_EQ(Existing().size(), 2u);
    LabelEffect* first = Existing()[0];
    LabelEffect* second = Existing()[1];
    // By now the first label has had 1.5 s and the second 1.2 s, so both tweens are over and both
    // labels are free.
    Frames(12);
    ASSERT_EQ(labels.FreeCount(kDamage), 2u);

    labels.ShowLabelEffect(kDamage, "3", &enemy->transform(), engine::Color::White());
    EXPECT_EQ(Existing().size(), 2u);  // nothing new was made
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(first->label()->text(), "3");
    // A finished tween would stand at its end; a factor of 0 together with playing shows that
    // reuse rewound it and started it again.
    EXPECT_FLOAT_EQ(first->tween()->tweenFactor(), 0.0f);
    EXPECT_TRUE(first->tween()->playing());
    EXPECT_EQ(labels.FreeCount(kDamage), 1u);
}

TEST_F(LabelEffectTest, EachTemplateHasItsOwnFreeList) {
    labels.ShowLabelEffect(kDamage, "1", &enemy->transform(), engine::Color::White());
    labels.ShowLabelEffect(kGold, "7", &enemy->transform(), engine::Color::White());
    Frames(10);
    EXPECT_EQ(labels.FreeCount(kDamage), 1u);
    EXPECT_EQ(labels.FreeCount(kGold), 1u);
    // Takes the one free gold label: the gold count drops from 1 to 0 while the damage count stays
    // at 1.
    labels.ShowLabelEffect(kGold, "8", &enemy->transform(), engine::Color::White());
    EXPECT_EQ(labels.FreeCount(kDamage), 1u);
    EXPECT_EQ(labels.FreeCount(kGold), 0u);
}

TEST_F(LabelEffectTest, GoldLabelReadsPlusValueInItsOwnColourOnTheObject) {
    // Blue is passed in so that the test can tell the caller's colour from the label's own: the
    // gold label ignores it. It also adds the plus sign and skips the 0.8 lift, so y stays at 2.0.
    labels.ShowLabelEffect(kGold, "15", &enemy->transform(), {0, 0, 1, 1});
    auto* gold = dynamic_cast<GoldLabelEffect*>(Existing().at(0));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->label()->text(), "+15");
    EXPECT_NE(gold->label()->color(), (engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(gold->label()->enabled());
    EXPECT_NEAR(gold->transform().position().x, 1.0f, 1e-4);
    EXPECT_NEAR(gold->transform().position().y, 2.0f, 1e-4);
}

TEST_F(LabelEffectTest, InitEmptiesTheFreeLists) {
    labels.ShowLabelEffect(kDamage, "1", &enemy->transform(), engine::Color::White());
    Frames(10);
    ASSERT_EQ(labels.FreeCount(kDamage), 1u);
    // Init forgets the free labels but does not destroy them. The old one still hangs under the
    // camera, so the next show makes a second object and the count becomes 2.
    labels.Init(uiCtrl);
    EXPECT_EQ(labels.FreeCount(kDamage), 0u);
    labels.ShowLabelEffect(kDamage, "2", &enemy->transform(), engine::Color::White());
    EXPECT_EQ(Existing().size(), 2u);
}

TEST_F(LabelEffectTest, AFreeLabelDestroyedWithItsSceneIsSkipped) {
    labels.ShowLabelEffect(kDamage, "1", &enemy->transform(), engine::Color::White());
    Frames(10);
    // The free list still has an entry for this label when it is destroyed. The next show must
    // pass over that entry and make a new label, so one object exists afterwards, with the new
    // text.
    rt.Destroy(Existing().at(0)->gameObject());
    Frames(1);
    labels.ShowLabelEffect(kDamage, "2", &enemy->transform(), engine::Color::White());
    ASSERT_EQ(Existing().size(), 1u);
    EXPECT_EQ(Existing()[0]->label()->text(), "2");
}

TEST_F(LabelEffectTest, AnUnknownTemplateShowsNothing) {
    // Must be in place before the call, as it is what catches the error line.
    engine::LogCapture log;
    labels.ShowLabelEffect("NoSuchUi", "1", &enemy->transform(), engine::Color::White());
    EXPECT_TRUE(Existing().empty());
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
}

TEST_F(LabelEffectTest, AFollowedObjectThatIsDestroyedLeavesTheLabelInPlace) {
    labels.ShowLabelEffect(kDamage, "1", &enemy->transform(), engine::Color::White());
    LabelEffect& label = *Existing().at(0);
    // The label loses its owner but its tween goes on: it stays at the last height of 2.8 and
    // still returns to the pool once its time is up.
    rt.Destroy(*enemy);
    Frames(2);
    EXPECT_EQ(label.ownerTf(), nullptr);
    EXPECT_NEAR(label.transform().position().y, 2.8f, 1e-4);
    Frames(10);
    EXPECT_EQ(labels.FreeCount(kDamage), 1u);
}

}  // namespace
}  // namespace og

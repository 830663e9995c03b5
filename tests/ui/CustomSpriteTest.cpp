// The gradient sprite's vertex colours, and the effect emitter's quad and delayed start.

#include <gtest/gtest.h>

#include "effects/UICustomSprite.h"
#include "effects/UIEffectEmitterWidget.h"
#include "engine/UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"

namespace og {
namespace {

using engine::Color;

// Checks what two widgets hand to the draw list: a sprite with a two-colour gradient, and an
// effect emitter that draws a quad and shows a particle effect late. Each drawing test sets up a
// widget, rebuilds the list through the root and inspects the item whose source is that widget.
// The gradient runs from pure red to pure blue, so in an untinted result the red channel is the
// share of the bottom colour and the blue channel that of the top.
constexpr Color kBottom{1, 0, 0, 1};
constexpr Color kTop{0, 0, 1, 1};

class CustomSpriteTest : public enginetest::UiTest {
protected:
    CustomSpriteTest() {
        engine::UiAtlas& atlas = engine::UiAtlas::Define("CustomSpriteTest");
        // The two vertical borders differ on purpose, 20 at the bottom and 30 at the top, so
        // swapping them would change the expected colours.
        atlas.AddSprite("framed", {0, 0, 100, 100, 10, 20, 10, 30});
        atlas.AddSprite("plain", {0, 0, 100, 100});
        sprite = &AddWidget<UICustomSprite>("Sprite", {100, 200});
        sprite->SetAtlas(&atlas);
        sprite->SetGradientBottom(kBottom);
        sprite->SetGradientTop(kTop);
    }
    // Rebuilds the list on each call, so a reference from an earlier call must not be used after
    // the next one. A missing item is recorded as a failure without stopping the test, which then
    // goes on with the first item in the list.
    const engine::DrawItem& ItemOf(const engine::Object* source) {
        list.Clear();
        root->BuildDrawList(list);
        for (const engine::DrawItem& item : list.items())
            if (item.source == source) return item;
        ADD_FAILURE() << "no draw item";
        return list.items().front();
    }
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5);
        EXPECT_NEAR(actual.g, expected.g, 1e-5);
        EXPECT_NEAR(actual.b, expected.b, 1e-5);
        EXPECT_NEAR(actual.a, expected.a, 1e-5);
    }

    UICustomSprite* sprite = nullptr;
    engine::DrawList list;
};

TEST_F(CustomSpriteTest, SlicedRowsBlendByTheBorderShareOfTheHeight) {
    sprite->SetSpriteName("framed");
    sprite->SetType(engine::UiSprite::Type::Sliced);
    const engine::DrawItem& item = ItemOf(sprite);
    EXPECT_FALSE(item.gradientHorizontal);
    ExpectColor(item.colors[0], kBottom);
    // The border's share of the height is 20 / 200 = 0.1, so this row is 0.9 bottom colour and 0.1
    // top colour. The next row is counted from the other end: 30 / 200 = 0.15 of the bottom colour
    // is left.
    ExpectColor(item.colors[1], {0.9f, 0, 0.1f, 1});    // bottom border 20 of 200
    ExpectColor(item.colors[2], {0.15f, 0, 0.85f, 1});  // top border 30 of 200
    ExpectColor(item.colors[3], kTop);
}

TEST_F(CustomSpriteTest, HorizontalGradientUsesTheWidthWithTheSameBorders) {
    sprite->SetSpriteName("framed");
    sprite->SetType(engine::UiSprite::Type::Sliced);
    sprite->mGradientType = UICustomSprite::GradientType::Horizontally;
    sprite->SetSize({400, 50});
    const engine::DrawItem& item = ItemOf(sprite);
    EXPECT_TRUE(item.gradientHorizontal);
    // The bottom and top borders are still the ones used, now divided by the width. The side
    // borders of 10 would give 10 / 400 = 0.025 here instead of 0.05.
    ExpectColor(item.colors[1], {0.95f, 0, 0.05f, 1});    // 20 of 400
    ExpectColor(item.colors[2], {0.075f, 0, 0.925f, 1});  // 30 of 400
}

TEST_F(CustomSpriteTest, SimpleOrBorderlessSpritesSplitInTwoHalves) {
    for (auto [name, type] :
         {std::pair{"framed", engine::UiSprite::Type::Simple}, std::pair{"plain", engine::UiSprite::Type::Sliced}}) {
        sprite->SetSpriteName(name);
        sprite->SetType(type);
        const engine::DrawItem& item = ItemOf(sprite);
        // Without borders in play there is no blend between the rows: the lower two share the
        // bottom colour and the upper two the top colour.
        ExpectColor(item.colors[0], kBottom);
        ExpectColor(item.colors[1], kBottom);
        ExpectColor(item.colors[2], kTop);
        ExpectColor(item.colors[3], kTop);
    }
}

TEST_F(CustomSpriteTest, RowsAreTintedByTheWidgetColourAndAlpha) {
    sprite->SetSpriteName("plain");
    sprite->SetColor({0.5f, 1, 1, 0.5f});
    const engine::DrawItem& item = ItemOf(sprite);
    // The tint multiplies each channel: red 1 × 0.5 = 0.5 and alpha 1 × 0.5 = 0.5. The blue top
    // row loses only alpha, as its blue is multiplied by 1.
    ExpectColor(item.colors[0], {0.5f, 0, 0, 0.5f});
    ExpectColor(item.colors[3], {0, 0, 1, 0.5f});
}

TEST_F(CustomSpriteTest, EmitterDrawsOneQuadOfItsColour) {
    auto& emitter = AddWidget<UIEffectEmitterWidget>("Emitter", {80, 60}, {10, 20, 0});
    emitter.SetColor({1, 1, 0, 0.5f});
    const engine::DrawItem& item = ItemOf(&emitter);
    // An empty atlas name marks the quad as drawn without a sprite, so its look comes from the
    // colour alone.
    EXPECT_TRUE(item.atlas.empty());
    EXPECT_FLOAT_EQ(item.rect.width, 80.0f);
    EXPECT_FLOAT_EQ(item.rect.height, 60.0f);
    for (const Color& c : item.colors) ExpectColor(c, {1, 1, 0, 0.5f});
}

TEST_F(CustomSpriteTest, EmitterSortsItsEffectAboveThePanelAndShowsItLate) {
    engine::SceneObject& target = Object("Slot");
    auto& panel = Object("Popup").AddComponent<engine::Panel>();
    panel.SetDepth(40);
    auto& emitter = AddWidget<UIEffectEmitterWidget>("Emitter", {80, 60}, {300, 0, 0});
    engine::SceneObject& effect = Object("Sparkle", &emitter.gameObject());
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    // The effect starts hidden, so finding it active later shows that the emitter switched it on.
    effect.SetActive(false);
    emitter.SetParticle(&particles);
    emitter.SetEffectObject(&effect);

    emitter.SetDepth(&target.transform(), &panel, 3);
    EXPECT_EQ(emitter.transform().parent(), &target.transform());
    // The emitter was made at x = 300; moving it under the target also puts it back at the
    // target's origin.
    EXPECT_EQ(emitter.transform().localPosition(), (engine::Vec3{}));
    EXPECT_EQ(emitter.parentPanel(), &panel);
    EXPECT_EQ(emitter.material(), &particles.material());

    emitter.PlayEffect();
    EXPECT_FALSE(emitter.materialRegistered());
    Frames(2);
    EXPECT_TRUE(emitter.materialRegistered());
    // The panel's depth plus the offset given to SetDepth: 40 + 3 = 43.
    EXPECT_EQ(particles.sortingOrder(), 43);
    EXPECT_FALSE(effect.activeSelf());
    // The effect is still hidden after two frames and has to be visible by the ninth, so the delay
    // ends somewhere in these seven.
    Frames(7);
    EXPECT_TRUE(effect.activeSelf());

    // Registered once: a later depth does not move it.
    emitter.SetDepth(nullptr, &panel, 9);
    emitter.RegisterEffectMaterial();
    // A second registration would have given 40 + 9 = 49.
    EXPECT_EQ(particles.sortingOrder(), 43);
}

}  // namespace
}  // namespace og

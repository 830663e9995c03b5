// Sprite atlases, the atlas registry and sprite renderers.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace enginetest {
namespace {

using engine::Rect;
using engine::SpriteAtlas;
using engine::SpriteAtlasRegistry;
using engine::SpriteRenderer;

// Registers a two-sprite atlas before each test, then attaches renderers to objects and checks
// what they hold for drawing. Sprites reach a renderer by atlas and sprite name or as a pointer
// from the registry, and the renderer keeps its own copy. The later tests need no runtime: they
// build atlases from JSON and run a table of malformed ones through the same parser.
class SpriteTest : public RuntimeTest {
protected:
    void SetUp() override {
        // At 100 pixels per unit the 64 by 128 ship measures 0.64 by 1.28 world units, the base of
        // the size test below.
        SpriteAtlas atlas("PlayableAtlas", "Sprites/Playable", 100);
        atlas.Add("ship_01", {0, 0, 64, 128});
        atlas.Add("planet_01", {64, 0, 200, 200});
        // Registering a name again replaces the atlas under it, so a test that swapped
        // PlayableAtlas leaves nothing behind for the next one.
        SpriteAtlasRegistry::Register(std::move(atlas));
    }
};

TEST_F(SpriteTest, RendererShowsANamedSpriteAndKeepsItWhenTheNextNameIsUnknown) {
    SpriteRenderer& sr = rt.CreateObject("Ship").AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr.sprite(), nullptr);
    EXPECT_EQ(sr.spriteName(), "");
    ASSERT_TRUE(sr.SetSprite("PlayableAtlas", "ship_01"));
    EXPECT_EQ(sr.spriteName(), "ship_01");
    EXPECT_EQ(sr.sprite()->rect, (Rect{0, 0, 64, 128}));

    // Starts after the successful call, so the two lines counted below come from the two failures,
    // one each.
    engine::LogCapture capture;
    EXPECT_FALSE(sr.SetSprite("PlayableAtlas", "ship_99"));
    // An unknown atlas is handled like an unknown sprite: false, one log line, and the sprite on
    // show stays.
    EXPECT_FALSE(sr.SetSprite("NoAtlas", "ship_01"));
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No sprite ship_99 in atlas PlayableAtlas"));
    EXPECT_EQ(sr.spriteName(), "ship_01");

    // Null is a deliberate way to clear the sprite, unlike an unknown name, which changes nothing.
    sr.SetSprite(nullptr);
    EXPECT_EQ(sr.sprite(), nullptr);
}

TEST_F(SpriteTest, RendererKeepsItsOwnCopyWhenTheAtlasIsReplaced) {
    SpriteRenderer& sr = rt.CreateObject("Planet").AddComponent<SpriteRenderer>();
    // The pointer belongs to the registered atlas, which the next line replaces. A renderer that
    // stored it instead of copying the sprite would be left pointing at freed data.
    sr.SetSprite(SpriteAtlasRegistry::Find("PlayableAtlas")->GetSprite("planet_01"));
    SpriteAtlasRegistry::Register(SpriteAtlas("PlayableAtlas"));
    // Proves the replacement took effect; otherwise the checks after it would pass without testing
    // the copy.
    EXPECT_EQ(SpriteAtlasRegistry::FindSprite("PlayableAtlas", "planet_01"), nullptr);
    EXPECT_EQ(sr.spriteName(), "planet_01");
    EXPECT_EQ(sr.sprite()->atlas, "PlayableAtlas");
}

TEST_F(SpriteTest, WorldSizeIsPixelsOverPixelsPerUnitTimesScale) {
    SpriteRenderer& sr = rt.CreateObject("Ship").AddComponent<SpriteRenderer>();
    // With no sprite there is nothing to measure, and the size is zero.
    EXPECT_EQ(sr.worldSize(), (engine::Vec2{0, 0}));
    sr.SetSprite("PlayableAtlas", "ship_01");
    // The negative scale mirrors the sprite but must not give a negative size: 64 / 100 * 2 = 1.28
    // and 128 / 100 * 0.5 = 0.64.
    sr.transform().SetLocalScale({-2, 0.5f, 1});
    EXPECT_FLOAT_EQ(sr.worldSize().x, 1.28f);
    EXPECT_FLOAT_EQ(sr.worldSize().y, 0.64f);
}

TEST_F(SpriteTest, TintAlphaFlipAndSortingAreKeptForTheDrawer) {
    SpriteRenderer& sr = rt.CreateObject("Ship").AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr.color(), engine::Color::White());
    sr.SetColor({1, 0, 0, 1});
    // Changes the alpha alone; the red set just before must survive.
    sr.SetAlpha(0.25f);
    EXPECT_EQ(sr.color(), (engine::Color{1, 0, 0, 0.25f}));
    sr.SetFlipX(true);
    EXPECT_TRUE(sr.flipX());
    EXPECT_FALSE(sr.flipY());
    EXPECT_EQ(sr.sortingLayerName(), "Default");
    sr.SetSortingOrder(-3);
    EXPECT_EQ(sr.sortingOrder(), -3);
    sr.material().SetFloat("_RimPower", 0.5f);
    sr.material().SetColor("_RimColor", {0, 1, 0, 1});
    EXPECT_FLOAT_EQ(sr.material().GetFloat("_RimPower"), 0.5f);
    EXPECT_EQ(sr.material().GetColor("_RimColor"), (engine::Color{0, 1, 0, 1}));
    // Reading a property that was never set gives 0 and must not create it, which is why
    // HasProperty is asked after the read.
    EXPECT_FLOAT_EQ(sr.material().GetFloat("_Alpha"), 0.0f);
    EXPECT_FALSE(sr.material().HasProperty("_Alpha"));
    // Each renderer has its own material.
    SpriteRenderer& other = rt.CreateObject("Other").AddComponent<SpriteRenderer>();
    EXPECT_FALSE(other.material().HasProperty("_RimPower"));
}

TEST_F(SpriteTest, DrawerFindsExactlyTheLiveRenderers) {
    SpriteRenderer& ship = rt.CreateObject("Ship").AddComponent<SpriteRenderer>();
    SpriteRenderer& planet = rt.CreateObject("Planet").AddComponent<SpriteRenderer>();
    // Compares addresses in order, so the list has to follow the order in which the renderers were
    // created.
    EXPECT_EQ(engine::Renderer::allRenderers(), (std::vector<engine::Renderer*>{&ship, &planet}));
    // Covers both ways out of the list: an inactive object and a disabled component.
    ship.gameObject().SetActive(false);
    planet.SetEnabled(false);
    EXPECT_TRUE(engine::Renderer::allRenderers().empty());
    ship.gameObject().SetActive(true);
    rt.Destroy(planet.gameObject());
    // The planet was already unlisted because it is disabled. After its object is destroyed and a
    // frame has run, the list must hold the ship once and no stale pointer.
    Steps(1);
    EXPECT_EQ(engine::Renderer::allRenderers(), (std::vector<engine::Renderer*>{&ship}));
}

TEST(SpriteAtlasJson, ReadsTextureScaleAndSprites) {
    const auto json = nlohmann::json::parse(R"({"texture": "Sprites/Ui", "pixelsPerUnit": 50,
        "sprites": {"bt_ok": [0, 0, 100, 40], "bt_no": [100, 0, 100, 40]}})");
    const SpriteAtlas atlas = SpriteAtlas::FromJson("UiAtlas", json);
    EXPECT_EQ(atlas.name(), "UiAtlas");
    EXPECT_EQ(atlas.texturePath(), "Sprites/Ui");
    EXPECT_EQ(atlas.spriteCount(), 2u);
    ASSERT_NE(atlas.GetSprite("bt_no"), nullptr);
    EXPECT_EQ(atlas.GetSprite("bt_no")->rect, (Rect{100, 0, 100, 40}));
    // The file's own scale applies: 100 pixels at 50 per unit is 2 units.
    EXPECT_FLOAT_EQ(atlas.GetSprite("bt_no")->size().x, 2.0f);
    // Texture and scale may both be left out, the scale falling back to 100, and an empty sprites
    // object is valid.
    EXPECT_FLOAT_EQ(SpriteAtlas::FromJson("Plain", nlohmann::json::parse(R"({"sprites": {}})")).pixelsPerUnit(),
                    100.0f);
}

// One malformed atlas. The name becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores; the message need only be a part of the error text.
struct BadAtlas {
    const char* name;
    const char* json;
    const char* message;
};

// Each row is well-formed JSON with one thing wrong, so that the intended check is the one that
// fires. Zero width and x = -1 sit just outside the accepted range.
const BadAtlas kBadAtlases[] = {
    {"not_an_object", "[]", "expected an object"},
    {"no_sprites", R"({"texture": "x"})", "\"sprites\" must be an object"},
    {"texture_not_text", R"({"texture": 3, "sprites": {}})", "\"texture\" must be a string"},
    {"scale_not_a_number", R"({"pixelsPerUnit": "big", "sprites": {}})", "\"pixelsPerUnit\" must be a number"},
    {"scale_zero", R"({"pixelsPerUnit": 0, "sprites": {}})", "pixelsPerUnit must be positive"},
    {"rect_too_short", R"({"sprites": {"a": [0, 0, 4]}})", "sprite a must be [x, y, width, height]"},
    {"rect_with_text", R"({"sprites": {"a": [0, 0, "4", 4]}})", "sprite a must be [x, y, width, height]"},
    {"rect_without_area", R"({"sprites": {"a": [0, 0, 0, 4]}})", "sprite a has an invalid rectangle"},
    {"rect_off_the_texture", R"({"sprites": {"a": [-1, 0, 4, 4]}})", "sprite a has an invalid rectangle"},
};

class SpriteAtlasJsonError : public ::testing::TestWithParam<BadAtlas> {};

TEST_P(SpriteAtlasJsonError, IsRejectedNamingTheProblem) {
    try {
        SpriteAtlas::FromJson("Bad", nlohmann::json::parse(GetParam().json));
        // Reached only if FromJson returned normally, which means the bad atlas was let through.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        // Searches for the text instead of comparing the whole message, so the wording around it
        // can change; the atlas name must be there too.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("sprite atlas Bad"), std::string::npos) << e.what();
    }
}

// Names each case after its row, so a failure shows the row's name and not an index.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteAtlasJsonError, ::testing::ValuesIn(kBadAtlases),
                         [](const auto& badCase) { return std::string(badCase.param.name); });

}  // namespace
}  // namespace enginetest

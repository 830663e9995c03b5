// The desktop backend's drawing, read back from screenshots: sprites from SVG art with
// their transform, tint, alpha, flips and sorting; placeholders for missing art; trails,
// particles, shock waves, glow, immediate quads, text; letterboxing as the window changes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::SpriteRenderer;
using engine::Vec3;

// Draws small scenes with the SDL backend and compares single pixels with colours worked out by
// hand. SetUp writes plain SVG art to a temporary folder, registers it in an atlas and adds the
// camera; AddSprite places art, and Shoot runs one frame and saves it as a PNG that Picture loads.
// Creating a backend also makes its screen effects, debug lines and font the current ones, so
// tests create it before using those. Other tests call the backend's parts directly to check
// letterboxing, text caching, texture scale steps and how an ad takes the input.
constexpr Rgb kBackground{10, 13, 31};
// Black shows outside the picture or the camera's viewport; kBackground is what an empty part of
// the play field shows. Telling them apart is how the tests find the picture's edges.
constexpr Rgb kBar{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// A 540 × 960 window shows the 1080 × 1920 screen at half size: the camera's 10 world
// units of height are 960 pixels, so one unit is 96 pixels and the origin sits at (270, 480).
class SdlRenderTest : public ::testing::Test {
protected:
    // The art must be on disk and the resource root set before a frame is drawn. Tests create
    // their backend afterwards, some with their own window options.
    void SetUp() override {
        const auto sprites = dir.path() / "Sprites" / "Test";
        WriteSvg(sprites / "red.svg", 100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>");
        WriteSvg(sprites / "white.svg", 100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>");
        // Red on the left and green on the right, so flips, turns and texture offsets can be read
        // from the colours.
        WriteSvg(sprites / "halves.svg", 100, 100,
                 "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" "
                 "fill=\"#00ff00\"/>");
        WriteSvg(sprites / "dot.svg", 100, 100, "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#ffffff\"/>");
        // Blue above red: shows whether art is drawn upside down, which the left and right halves
        // cannot.
        WriteSvg(sprites / "stack.svg", 100, 100,
                 "<rect width=\"100\" height=\"50\" fill=\"#0000ff\"/><rect y=\"50\" width=\"100\" height=\"50\" "
                 "fill=\"#ff0000\"/>");
        // Shared art one folder up is found too.
        WriteSvg(dir.path() / "Sprites" / "bar.svg", 200, 40, "<rect width=\"200\" height=\"40\" fill=\"#ffff00\"/>");
        engine::Resources::SetRoot(dir.path());
        // The 100 is pixels per world unit: a 100-pixel sprite is one unit, which the camera shows
        // as 96 window pixels.
        engine::SpriteAtlas atlas("TestAtlas", "Sprites/Test", 100);
        // "ghost" gets an atlas entry but no SVG file. SetSprite therefore succeeds for it, and
        // the lack of art shows up when it is drawn.
        for (const char* name : {"red", "white", "halves", "dot", "stack", "ghost"}) atlas.Add(name, {0, 0, 100, 100});
        atlas.Add("bar", {0, 0, 200, 40});
        engine::SpriteAtlasRegistry::Register(std::move(atlas));

        AddMainCamera(rt);
    }
    // Runs before the fixture's members are destroyed, so the shared root no longer points into
    // the temporary folder when that goes away.
    void TearDown() override { engine::Resources::SetRoot({}); }

    // Returns the renderer so that a test can chain one more setting. A failed lookup is reported
    // without ending the test, because a function that returns a value cannot use ASSERT.
    SpriteRenderer& AddSprite(const char* name, Vec3 position, int order = 0) {
        auto& sr = rt.CreateObject(name).AddComponent<SpriteRenderer>();
        EXPECT_TRUE(sr.SetSprite("TestAtlas", name));
        sr.transform().SetPosition(position);
        sr.SetSortingOrder(order);
        return sr;
    }

    // Draws one frame and reads it back through a screenshot.
    std::filesystem::path Shoot(engine::SdlBackend& backend) {
        // One call is one whole frame, which matters to what lives for a frame, such as debug
        // lines. EndFrame is not called, so the picture holds what Render drew.
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        backend.Render(rt);
        // A new number for each shot keeps earlier files of the same test from being overwritten.
        const auto file = dir.path() / ("shot" + std::to_string(++_shots) + ".png");
        backend.SaveScreenshot(file);
        return file;
    }

    // Declared first so that the drivers are set up before a test creates its backend, and
    // released after the runtime and the temporary folder.
    DummyDrivers drivers;
    og::test::TempDir dir;
    engine::Runtime rt;

private:
    int _shots = 0;
};

// World to pixel is x = 270 + 96 · wx and y = 480 - 96 · wy, so (-1.5, 2) lands on (126, 288) and
// (1.5, 2) on (414, 288). The probes sit 20 pixels either side of those centres.
TEST_F(SdlRenderTest, SpritesShowTheirArtWhereTheCameraPutsThem) {
    engine::SdlBackend backend;
    AddSprite("red", {0, 0, 0});
    AddSprite("halves", {-1.5f, 2, 0});
    AddSprite("halves", {1.5f, 2, 0}).SetFlipX(true);
    // The bar is 2 by 0.4 units. Upright it is 38 pixels wide and 192 high around (270, 768), so
    // (270, 700) is on it and (340, 768) is beside it; lying flat it would be the other way round.
    AddSprite("bar", {0, -3, 0}).transform().SetRotation(engine::Quat::AroundZ(90));

    Picture shot(Shoot(backend));
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    ExpectProbes(shot, {
                           {270, 480, kRed, "red square at the origin"},
                           {230, 440, kRed, "inside its top-left corner"},
                           {330, 480, kBackground, "just right of it (it is 96 pixels wide)"},
                           {270, 380, kBackground, "just above it"},
                           {106, 288, kRed, "left half of the halves sprite"},
                           {146, 288, kGreen, "right half of the halves sprite"},
                           {394, 288, kGreen, "left half when flipped"},
                           {434, 288, kRed, "right half when flipped"},
                           {270, 700, {255, 255, 0}, "the bar turned upright: above its centre"},
                           {340, 768, kBackground, "the bar turned upright: beside its centre"},
                           {10, 10, kBackground, "no bars when the window has the screen's shape"},
                       });
}

// A quad turned by exactly a quarter lands on an axis-aligned rectangle, which the software
// renderer is tempted to draw as a plain (unturned) rectangle copy.
TEST_F(SdlRenderTest, SpritesTurnedByQuartersKeepTheirArtTurned) {
    engine::SdlBackend backend;
    // Positive angles turn counter-clockwise: the left half of the art moves to the bottom.
    AddSprite("halves", {-1.5f, 2, 0}).transform().SetRotation(engine::Quat::AroundZ(90));
    AddSprite("halves", {1.5f, 2, 0}).transform().SetRotation(engine::Quat::AroundZ(-90));
    auto& mirrored = AddSprite("halves", {-1.5f, -2, 0});
    mirrored.transform().SetRotation(engine::Quat::AroundZ(90));
    // The flip acts on the art before the turn, whatever order the setters are called in. Flipped,
    // red is on the right, and a quarter left takes it to the top; turning first and mirroring
    // sideways afterwards would leave it at the bottom.
    mirrored.SetFlipX(true);
    AddSprite("halves", {1.5f, -2, 0}).transform().SetRotation(engine::Quat::AroundZ(180));

    Picture shot(Shoot(backend));
    ExpectProbes(shot, {
                           {126, 310, kRed, "a quarter left: the left half is below"},
                           {126, 266, kGreen, "and the right half above"},
                           {414, 310, kGreen, "a quarter right: the right half is below"},
                           {414, 266, kRed, "and the left half above"},
                           {126, 650, kRed, "mirrored, then a quarter left: the left half is above"},
                           {126, 694, kGreen, "and the right half below"},
                           {392, 672, kGreen, "half a turn: the right half is on the left"},
                           {436, 672, kRed, "and the left half on the right"},
                       });
}

TEST_F(SdlRenderTest, AMaterialOffsetScrollsTheTextureAroundTheQuad) {
    engine::SdlBackend backend;
    auto& half = AddSprite("halves", {0, 0, 0});
    // Whole turns drop out, so 2.5 acts as 0.5. The quad spans 222 to 318: pixel 230 is 0.08
    // across, reads the texture at 0.58 and finds green, while 310 reads 1.42, wraps to 0.42 and
    // finds red.
    half.material().SetMainTextureOffset({2.5f, 0});
    auto& quarter = AddSprite("halves", {0, 3, 0});
    // At 0.25 the three probes read the texture at 0.33, 0.75 and 1.17, the last wrapping to 0.17:
    // red, green, red.
    quarter.material().SetMainTextureOffset({0.25f, 0.7f});
    auto& flipped = AddSprite("halves", {0, -3, 0});
    // The flip mirrors the position across the quad and the offset is added after it: pixel 310
    // reads 0.08 + 0.25 = 0.33, and 230 reads 0.92 + 0.25, which wraps to 0.17.
    flipped.material().SetMainTextureOffset({0.25f, 0});
    flipped.SetFlipX(true);

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(230, 480), kGreen)) << "half a turn: the green half comes first";
    EXPECT_TRUE(Near(shot.At(310, 480), kRed));
    // A quarter turn: red, green, then red again from the wrap.
    EXPECT_TRUE(Near(shot.At(230, 192), kRed));
    // The centre probe tells the offset from no offset at its clearest: it reads 0.75, well inside
    // the green half.
    EXPECT_TRUE(Near(shot.At(270, 192), kGreen));
    EXPECT_TRUE(Near(shot.At(310, 192), kRed));
    EXPECT_TRUE(Near(shot.At(310, 155), kRed)) << "a vertical offset changes nothing on vertical stripes";
    // Mirrored: red at the right edge, green, then the wrapped red at the left.
    EXPECT_TRUE(Near(shot.At(310, 768), kRed));
    EXPECT_TRUE(Near(shot.At(270, 768), kGreen));
    EXPECT_TRUE(Near(shot.At(230, 768), kRed));
}

TEST_F(SdlRenderTest, TintAlphaAndSortingOrderDecideTheColour) {
    engine::SdlBackend backend;
    // White art takes on exactly the tint, because the tint multiplies the art's colour.
    AddSprite("white", {1.5f, 2, 0}).SetColor({0, 0, 1, 1});
    AddSprite("white", {-1.5f, 2, 0}).SetColor({1, 1, 1, 0.5f});
    // Created first but ordered above the green one drawn over the same place.
    AddSprite("red", {0, 0, 0}, 5);
    AddSprite("white", {0, 0, 0}, -1).SetColor({0, 1, 0, 1});
    // In both overlapping pairs the sprite with the higher order is created first, so drawing in
    // creation order would give the wrong colour at either place.
    AddSprite("white", {0, -3, 0}, 7).SetColor({0, 1, 0, 1});
    AddSprite("red", {0, -3, 0}, 6);

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(414, 288), kBlue));
    // Half of 255 plus half of the background's 10, 13 and 31 gives 132, 134 and 143.
    EXPECT_TRUE(Near(shot.At(126, 288), {132, 134, 143})) << "half white over the background";
    EXPECT_TRUE(Near(shot.At(270, 480), kRed)) << "higher order draws on top";
    EXPECT_TRUE(Near(shot.At(270, 768), kGreen));
}

TEST_F(SdlRenderTest, AMaterialFadeAndRimFlashChangeHowASpriteShows) {
    engine::SdlBackend backend;
    // The material's fade works on top of the sprite's own colour, which is left opaque here, so a
    // sprite can vanish without its tint being touched.
    AddSprite("red", {-1.5f, 2, 0}).material().SetFloat("_Alpha", 0.0f);
    AddSprite("red", {1.5f, 2, 0}).material().SetFloat("_Alpha", 0.5f);
    auto& flashed = AddSprite("white", {0, -2, 0});
    // Grey leaves room to see what the rim does: it is added, so blue goes from 128 to the limit
    // of 255 while red and green stay at 128.
    flashed.SetColor({0.5f, 0.5f, 0.5f, 1});
    flashed.material().SetColor("_RimColor", {0, 0, 1, 1});
    flashed.material().SetFloat("_RimPower", 1.0f);
    auto& spent = AddSprite("red", {0, 2, 0});
    spent.material().SetColor("_RimColor", {0, 0, 1, 1});
    // The rim colour is set but its power is zero, so the red must come through with no blue in
    // it.
    spent.material().SetFloat("_RimPower", 0.0f);

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(126, 288), kBackground)) << "faded out";
    // Half of red over the background: 127.5 + 5 = 132.5 for red, 6.5 for green and 15.5 for blue,
    // rounded up.
    EXPECT_TRUE(Near(shot.At(414, 288), {133, 7, 16})) << "half faded over the background";
    EXPECT_TRUE(Near(shot.At(270, 672), {128, 128, 255})) << "grey lit blue";
    EXPECT_TRUE(Near(shot.At(270, 288), kRed)) << "a rim at no power adds nothing";
}

TEST_F(SdlRenderTest, MissingArtDrawsAPlaceholderAndWarnsOncePerSprite) {
    engine::SdlBackend backend;
    // Starts capturing before the first frame, since the warning is given when the missing art is
    // first drawn.
    engine::LogCapture capture;
    AddSprite("ghost", {0, 0, 0});
    // A frame whose picture is not needed: with two frames drawn, a warning repeated on each frame
    // would make the count 2.
    Shoot(backend);
    Picture shot(Shoot(backend));
    // Magenta at about six tenths over the background: 0.6 · 255 + 0.4 · 10 = 157 for red, 0.4 ·
    // 13 = 5 for green and 153 + 12 = 165 for blue.
    EXPECT_TRUE(Near(shot.At(270, 480), {157, 5, 165})) << "translucent magenta";
    size_t warnings = 0;
    // Counts by level and sprite name, so unrelated log lines do not disturb the result.
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("TestAtlas/ghost") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(SdlRenderTest, ParticlesAndTrailsAreDrawnAsTintedGeometry) {
    engine::SdlBackend backend;
    auto& particles = rt.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    // Automatic play is off and the speed is zero, so the one particle from Emit is the only one
    // and stays at the system's position.
    particles.settings().playOnAwake = false;
    particles.settings().startSpeed = 0.0f;
    // Half a unit is 48 pixels, so the quad reaches 24 to each side of x = 126 and the probe 30
    // away must miss it.
    particles.settings().startSize = 0.5f;
    particles.settings().startColor = {0, 1, 1, 1};
    particles.transform().SetPosition({-1.5f, -3, 0});
    particles.Emit(1);

    auto& trail = rt.CreateObject("Trail").AddComponent<engine::TrailRenderer>();
    trail.SetWidth(0.5f);
    trail.material().SetColor("_Color", {1, 0.5f, 0, 1});
    trail.transform().SetPosition({1, -3, 0});
    // The trail takes its points as the runtime steps: this step records x = 1 and the next one x
    // = 2.5. Moving the object twice without a step between would lose the first point.
    rt.Step(1.0f / 60);
    trail.transform().SetPosition({2.5f, -3, 0});
    rt.Step(1.0f / 60);
    ASSERT_EQ(trail.positionCount(), 2u);

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(126, 768), {0, 255, 255})) << "the particle's quad";
    EXPECT_TRUE(Near(shot.At(126 + 30, 768), kBackground)) << "the quad is 48 pixels wide";
    // The trail fades towards its old end. It runs from pixel 366 to 510, so 491 is 19 of 144
    // pixels behind the newest point and shows about 0.87 of its colour: 0.87 · 255 + 0.13 · 10 is
    // about 223.
    EXPECT_TRUE(Near(shot.At(491, 768), {223, 113, 4}, 25)) << "near the trail's newest end";
    // The width of 0.5 units reaches 24 pixels either side of the centre line, so 30 is outside.
    EXPECT_TRUE(Near(shot.At(491, 768 - 30), kBackground)) << "beyond the trail's half width";
    EXPECT_TRUE(Near(shot.At(200, 768), kBackground)) << "before the trail's oldest point";
}

// Particles of a system with a sprite show its art the right way up, tinted by their colour;
// art that is missing leaves the flat quad.
TEST_F(SdlRenderTest, ParticlesShowTheirSystemsSpriteTinted) {
    engine::SdlBackend backend;
    // Emits one still particle one unit wide, so its quad is 96 pixels and its art can be probed
    // like a sprite's.
    auto burst = [&](const char* sprite, Vec3 position, Color color) {
        auto& particles = rt.CreateObject(sprite).AddComponent<engine::ParticleSystem>();
        particles.settings().playOnAwake = false;
        particles.settings().startSpeed = 0.0f;
        particles.settings().startSize = 1.0f;  // 96 pixels
        particles.settings().startColor = color;
        // True for "ghost" as well, because the atlas knows the name; the missing file matters
        // only when drawing.
        EXPECT_TRUE(particles.SetSprite("TestAtlas", sprite));
        EXPECT_EQ(particles.spriteName(), sprite);
        particles.transform().SetPosition(position);
        particles.Emit(1);
    };
    burst("dot", {-1.5f, 2, 0}, {0, 1, 1, 1});      // centred at (126, 288)
    burst("halves", {1.5f, 2, 0}, Color::White());  // (414, 288)
    burst("stack", {1.5f, -2, 0}, Color::White());  // (414, 672)
    burst("ghost", {-1.5f, -2, 0}, {0, 1, 1, 1});   // (126, 672)

    // The dot's radius is 48 pixels. A point 40 to the right is inside it, but 40 right and 40 up
    // is 57 from the centre, where the art is transparent. For "ghost" a point that close to the
    // corner is filled in the particle's own colour, which rules out both a round shape and the
    // magenta placeholder that sprites get.
    ExpectProbes(Picture(Shoot(backend)), {
                                              {126, 288, {0, 255, 255}, "the dot's centre, tinted"},
                                              {126 + 40, 288, {0, 255, 255}, "inside the dot's edge"},
                                              {126 + 40, 288 - 40, kBackground, "the dot's transparent corner"},
                                              {126, 288 + 52, kBackground, "beyond the quad"},
                                              {414 - 30, 288, kRed, "the left half on the left"},
                                              {414 + 30, 288, kGreen, "the right half on the right"},
                                              {414, 672 - 30, kBlue, "the top half on top"},
                                              {414, 672 + 30, kRed, "the bottom half below"},
                                              {126 + 44, 672 - 44, {0, 255, 255}, "no art: the flat quad's corner"},
                                          });
}

TEST_F(SdlRenderTest, ShockWaveIsAnExpandingRingThatEnds) {
    engine::SdlBackend backend;
    // Game code plays effects through Current(), so this must be the object that the backend
    // draws.
    EXPECT_EQ(&engine::ScreenEffects::Current(), &backend.screenEffects());
    // The wave at (0, 3) lasts 2 seconds and grows by 1 unit a second.
    engine::ScreenEffects::Current().PlayShockWave({{0, 3, 0}, 2.0f, 1.0f, 0.125f});
    // Time is advanced by hand to give a known radius: after one second the ring is 1 unit, or 96
    // pixels, from its centre at x = 270, which puts it at 366.
    backend.screenEffects().Advance(1.0f);
    Picture ring(Shoot(backend));
    EXPECT_GT(ring.At(366, 192).r, kBackground.r + 40) << "on the ring, one unit from its centre";
    EXPECT_TRUE(Near(ring.At(270, 192), kBackground)) << "inside the ring";
    // The two seconds are now used up, so the wave must be dropped from the list, not merely drawn
    // invisibly.
    backend.screenEffects().Advance(1.0f);
    EXPECT_EQ(backend.screenEffects().activeWaves(), 0u);
    Picture after(Shoot(backend));
    EXPECT_TRUE(Near(after.At(366, 192), kBackground));
}

// A unit's death ripple is a ring a few pixels wide, drawn with fewer sides than a big one.
TEST_F(SdlRenderTest, ASmallRippleIsStillARing) {
    engine::SdlBackend backend;
    engine::ScreenEffects::Current().PlayShockWave({{0, -3, 0}, 0.15f, 4.0f, 0.005f});
    backend.screenEffects().Advance(0.025f);  // 0.1 units (10 pixels) out, 0.03 units wide
    Picture ripple(Shoot(backend));
    EXPECT_GT(ripple.At(278, 768).r, kBackground.r + 10) << "on the ring, right of its centre";
    // Seven pixels left and seven up is 9.9 from the centre, the ring's radius again. Probing a
    // diagonal as well as the side shows that the few-sided shape still closes around.
    EXPECT_GT(ripple.At(263, 761).r, kBackground.r + 10) << "on the ring, up and left";
    EXPECT_TRUE(Near(ripple.At(270, 768), kBackground)) << "inside the ring";
    EXPECT_TRUE(Near(ripple.At(290, 768), kBackground)) << "beyond its outer edge";
}

TEST_F(SdlRenderTest, DebugLinesShowForTheirDurationAndAtLeastOneFrame) {
    engine::SdlBackend backend;
    EXPECT_EQ(&engine::DebugDraw::Current(), &backend.debugDraw());
    // A zero duration must still give one visible frame. The line lies at row 480 + 4 · 96 = 864
    // and runs from x = 78 to 462, so the probe at 50 is past its end.
    engine::DebugDraw::Current().Line({{-2, -4, 0}, {2, -4, 0}, {0, 1, 0, 1}, 0.0f, false});
    Picture shown(Shoot(backend));
    EXPECT_TRUE(Near(shown.At(270, 864), kGreen));
    EXPECT_TRUE(Near(shown.At(270, 870), kBackground));
    EXPECT_TRUE(Near(shown.At(50, 864), kBackground)) << "beyond its end";
    // The second frame no longer has the line: the first drawing used it up.
    Picture gone(Shoot(backend));
    EXPECT_TRUE(Near(gone.At(270, 864), kBackground));

    engine::DebugDraw::Current().Line({{-2, -4, 0}, {2, -4, 0}, {0, 1, 0, 1}, 1.0f, false});
    // Called directly so that the elapsed time can be chosen. Of the line's 1 second 0.4 remain
    // after this call, and the second 0.6 uses them up.
    backend.debugDraw().Draw(backend.renderer(), backend.letterbox(), 0.6f);
    EXPECT_EQ(backend.debugDraw().lineCount(), 1u);
    backend.debugDraw().Draw(backend.renderer(), backend.letterbox(), 0.6f);
    EXPECT_EQ(backend.debugDraw().lineCount(), 0u);
}

TEST_F(SdlRenderTest, BloomAddsAGlowAroundSpritesOnlyWhenEnabled) {
    engine::SdlBackend backend;
    AddSprite("red", {0, 0, 0});
    Picture plain(Shoot(backend));
    // The square ends at x = 318. This point is 5 pixels outside it, and the plain picture shows
    // that there is no glow until it is switched on.
    EXPECT_TRUE(Near(plain.At(323, 480), kBackground));
    engine::ScreenEffects::Current().SetBloomEnabled(true);
    Picture glowing(Shoot(backend));
    EXPECT_GT(glowing.At(323, 480).r, kBackground.r + 30);
    // The sprite's own red is already at its maximum and the glow is red too, so its centre must
    // look the same as before.
    EXPECT_TRUE(Near(glowing.At(270, 480), kRed));
}

TEST_F(SdlRenderTest, ImmediateQuadsCoverTheFrameAndTheScreenshotEndsTheRun) {
    engine::DesktopOptions options;
    options.screenshot = dir.path() / "final.png";
    // The screenshot belongs to frame 2, so the loop can check that frame 1 leaves neither a file
    // nor a request to quit.
    options.screenshotFrame = 2;
    engine::SdlBackend backend(options);
    AddSprite("red", {0, 0, 0});
    for (int frame = 1; frame <= 2; ++frame) {
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        backend.Render(rt);
        // Immediate quads are queued after Render and drawn by EndFrame, which also takes the
        // screenshot. This order is why the cover appears in the saved picture, over the sprites.
        engine::ImmediateDraw::FullScreenQuad({0, 0, 0, 0.5f});
        backend.EndFrame(rt);
        // The next frame must start with no quads left over: two half-black covers would leave 64
        // of the red's 255 where the check expects 128.
        engine::ImmediateDraw::Clear();
        EXPECT_EQ(std::filesystem::exists(options.screenshot), frame == 2) << "frame " << frame;
        // Taking the requested screenshot also asks the application to quit, which is how a run
        // with a screenshot option ends by itself.
        EXPECT_EQ(engine::Application::quitRequested(), frame == 2);
    }
    Picture shot(options.screenshot);
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(Near(shot.At(270, 480), {128, 0, 0})) << "half-black cover over the red square";
}

TEST_F(SdlRenderTest, ScreenshotToAnUnwritablePlaceNamesTheFile) {
    engine::SdlBackend backend;
    // The folder is never created, so writing must fail. The error has to carry the full path, so
    // that whoever asked for the screenshot can see which file is meant.
    const auto file = dir.path() / "no-such-folder" / "shot.png";
    try {
        backend.SaveScreenshot(file);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST_F(SdlRenderTest, KoreanTextIsDrawnAndMeasured) {
    engine::SdlBackend backend;
    engine::SdlFont& font = backend.font();
    // The bounds are loose so that they hold for more than one font, yet a glyph without any width
    // would fail.
    EXPECT_GT(font.Advance(U'가', 40), 10.0f);
    // Two pixels of slack allow for rounding and for kerning between the letters.
    EXPECT_NEAR(font.Width("AB", 40), font.Advance(U'A', 40) + font.Advance(U'B', 40), 2.0f);
    EXPECT_GT(font.LineHeight(40), 40.0f * 0.9f);

    rt.input().BeginFrame();
    // Render comes first because it clears the frame to the background; the text is then drawn
    // straight onto it and stays there for the screenshot.
    backend.Render(rt);
    // The returned width sets the area searched for strokes and the point beyond the text that
    // must be untouched.
    const float width = font.Draw("가나다", 48, 20, 20, {1, 1, 1, 1});
    EXPECT_GT(width, 100.0f);
    const auto file = dir.path() / "text.png";
    backend.SaveScreenshot(file);
    Picture shot(file);
    // The background's red is 10, so a red above 200 can come only from the white text.
    int lit = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 20 + static_cast<int>(width); ++x) lit += shot.At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 100) << "white strokes of the three syllables";
    EXPECT_TRUE(Near(shot.At(20 + static_cast<int>(width) + 20, 40), kBackground));
}

TEST_F(SdlRenderTest, TextNotDrawnForAFrameIsLetGo) {
    engine::SdlBackend backend;
    engine::SdlFont& font = backend.font();
    // A window being resized draws the same caption at a new size every frame.
    for (int size = 20; size < 30; ++size) {
        font.Draw("점수", static_cast<float>(size), 0, 0, {1, 1, 1, 1});
        // Ends the font's frame: lines and sizes not drawn since the previous call are let go.
        // Without this the ten sizes from 20 to 29 would all still be held.
        font.EndFrame();
    }
    EXPECT_EQ(font.keptLines(), 1u) << "only the last frame's line";
    EXPECT_EQ(font.openSizes(), 1u);
    // Size 29 is the one kept from the loop. Where a line is drawn does not matter to the cache,
    // so two places share one texture.
    font.Draw("점수", 29, 0, 0, {1, 1, 1, 1});
    font.Draw("점수", 29, 0, 40, {1, 1, 1, 1});
    font.EndFrame();
    EXPECT_EQ(font.keptLines(), 1u) << "the same line drawn twice is one texture";
    // Nothing was drawn since the last call, so the line goes, and its font size goes with it.
    font.EndFrame();
    EXPECT_EQ(font.keptLines(), 0u);
    EXPECT_EQ(font.openSizes(), 0u);
}

TEST_F(SdlRenderTest, LetterboxFollowsTheWindowSize) {
    engine::DesktopOptions options;
    options.windowWidth = 800;
    options.windowHeight = 600;
    engine::SdlBackend backend(options);
    AddSprite("red", {0, 0, 0});

    // 600 / 1920 of the screen's size: 338 pixels wide, centred, black bars at the sides.
    Picture wide(Shoot(backend));
    EXPECT_EQ(wide.width(), 800);
    EXPECT_FLOAT_EQ(backend.letterbox().x, 231);
    // The scale is 600 / 1920 = 0.3125, so the width of 337.5 becomes 338 whole pixels; the
    // remaining 462 are split into 231 on each side.
    EXPECT_FLOAT_EQ(backend.letterbox().width, 338);
    EXPECT_TRUE(Near(wide.At(100, 300), kBar));
    EXPECT_TRUE(Near(wide.At(700, 300), kBar));
    // Nine pixels inside the picture's left edge, while the probe at 100 is well out in the bar.
    EXPECT_TRUE(Near(wide.At(240, 5), kBackground));
    EXPECT_TRUE(Near(wide.At(400, 300), kRed));
    // The square reaches 30 pixels from row 300, so 340 is past it. At the scale of the usual
    // window, 96 pixels to a unit, it would still be red.
    EXPECT_TRUE(Near(wide.At(400, 340), kBackground)) << "one unit is 60 pixels now";

    // Taller than the screen's shape: bars above and below.
    SDL_SetWindowSize(backend.window(), 300, 800);
    Picture tall(Shoot(backend));
    EXPECT_EQ(tall.width(), 300);
    EXPECT_EQ(tall.height(), 800);
    EXPECT_TRUE(Near(tall.At(150, 60), kBar));
    EXPECT_TRUE(Near(tall.At(150, 740), kBar));
    EXPECT_TRUE(Near(tall.At(5, 400), kBackground));
    EXPECT_TRUE(Near(tall.At(150, 400), kRed));
}

// Two sprites of one art at different sizes each keep their own texture: drawing them frame
// after frame rasterises nothing more, and both still show at their size.
TEST_F(SdlRenderTest, OneArtAtTwoSizesIsRasterisedOncePerSize) {
    engine::SdlBackend backend;
    AddSprite("red", {-1.5f, 0, 0});
    AddSprite("red", {1.5f, 0, 0}).transform().SetLocalScale({0.5f, 0.5f, 1});
    Picture first(Shoot(backend));
    // Read after the first frame, when each of the two sizes has been rasterised once. If the
    // sizes shared a single place in the cache, they would push each other out and the count would
    // grow with each further frame.
    const size_t rasterised = backend.world().sprites().rasterisations();
    EXPECT_EQ(rasterised, 2u);
    for (int i = 0; i < 3; ++i) Shoot(backend);
    EXPECT_EQ(backend.world().sprites().rasterisations(), rasterised);
    Picture later(Shoot(backend));
    // One unit is 96 pixels: the big square spans 78..174, the small one 390..438.
    for (const Picture* shot : {&first, &later}) {
        EXPECT_TRUE(Near(shot->At(84, 480), kRed));
        EXPECT_TRUE(Near(shot->At(168, 480), kRed));
        EXPECT_TRUE(Near(shot->At(394, 480), kRed));
        EXPECT_TRUE(Near(shot->At(434, 480), kRed));
        EXPECT_TRUE(Near(shot->At(384, 480), kBackground));
        EXPECT_TRUE(Near(shot->At(444, 480), kBackground));
        // The small square reaches 24 pixels from row 480, so row 450 is above it. Together with
        // the probes at its sides this shows that it is not drawn at the larger size.
        EXPECT_TRUE(Near(shot->At(414, 450), kBackground)) << "the small one is 48 pixels high";
    }
}

TEST(SdlSpriteCacheTest, ScalesShareAStepOfAboutNinePercentRasterisedAtItsTop) {
    using engine::SdlSpriteCache;
    // Steps are eighths of a doubling, rounded up: the step is the ceiling of 8 · log2(scale). For
    // 1.05 that is 0.56, so step 1; for 0.95 it is -0.59, so step 0; for 1.1 it is just over 1, so
    // step 2.
    struct Case {
        float scale;
        int step;
    };
    for (const Case& c : std::initializer_list<Case>{{1.0f, 0},
                                                     {1.05f, 1},
                                                     {1.09f, 1},
                                                     {1.0905f, 1},
                                                     {1.1f, 2},
                                                     {0.5f, -8},
                                                     {0.95f, 0},
                                                     {2.0f, 8},
                                                     {0.0f, -106}}) {
        EXPECT_EQ(SdlSpriteCache::ScaleStep(c.scale), c.step) << c.scale;
        // Zero has no logarithm, yet it must still give a finite step, -106. That step's scale is
        // a little above zero, so the upper bound cannot hold for it.
        if (c.scale > 0.0f) {
            // The texture is made at the top of its step, so it is at least as large as needed and
            // is shrunk rather than enlarged. It is at most about 9 percent too large, one step
            // being a factor of 1.0905. The 0.9999 allows for float rounding.
            EXPECT_GE(SdlSpriteCache::StepScale(c.step), c.scale * 0.9999f) << c.scale;
            EXPECT_LT(SdlSpriteCache::StepScale(c.step), c.scale * 1.0906f) << c.scale;
        }
    }
    // A scale exactly at the top of a step must stay in that step: step 8 gives 2.0, which gives 8
    // again. Rounding up after a tiny float error would move it to 9.
    for (int step : {-20, -1, 0, 1, 7, 8, 30})
        EXPECT_EQ(SdlSpriteCache::ScaleStep(SdlSpriteCache::StepScale(step)), step);
}

// A 1080 × 2340 screen whose main camera keeps 9:16: its viewport leaves 210 screen pixels
// above and below, which stay black however far the play field's art reaches.
// The largest one-coloured rectangle around the centre, in a surface's own pixels.
TEST(SdlSpriteCacheTest, TheUniformAreaIsTheOneColouredRectangleAroundTheCentre) {
    // The surface is 20 by 10, so the area has to contain the centre around (10, 5). A line along
    // row 5 covers that point and leaves no area; a stripe at column 12 leaves the 12 columns to
    // its left, not the 7 to its right, which miss the centre.
    struct Case {
        const char* what;
        Uint32 format;
        SDL_Rect odd;  // painted another colour over the surface's one colour; w 0: none
        std::optional<SDL_Rect> area;
    };
    // Two pixel layouts are used, so the colour must be decoded through the surface's format and
    // not taken from fixed byte positions.
    for (const Case& c : std::initializer_list<Case>{
             {"all one colour", SDL_PIXELFORMAT_RGBA32, {0, 0, 0, 0}, SDL_Rect{0, 0, 20, 10}},
             {"a frame around a panel's inside", SDL_PIXELFORMAT_ARGB8888, {0, 0, 20, 2}, SDL_Rect{0, 2, 20, 8}},
             {"a line through the middle", SDL_PIXELFORMAT_RGBA32, {0, 5, 20, 1}, std::nullopt},
             {"a stripe beside the centre", SDL_PIXELFORMAT_RGBA32, {12, 0, 1, 10}, SDL_Rect{0, 0, 12, 10}},
         }) {
        // The deleter is given as a function pointer, so the surface is freed when a pass ends,
        // also when an ASSERT leaves the test early.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, c.format), SDL_FreeSurface);
        ASSERT_TRUE(surface);
        // The fill is slightly transparent to check that alpha is reported along with the colour.
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 20, 28, 58, 235));
        if (c.odd.w > 0) SDL_FillRect(surface.get(), &c.odd, SDL_MapRGBA(surface->format, 58, 79, 138, 255));
        const auto found = engine::SdlSpriteCache::UniformAreaOf(surface.get());
        // Both must agree on whether there is an area before either is dereferenced; a case that
        // expects none ends at the next line.
        ASSERT_EQ(found.has_value(), c.area.has_value()) << c.what;
        if (!found) continue;
        EXPECT_TRUE(SDL_RectEquals(&found->pixels, &*c.area))
            << c.what << ": " << found->pixels.x << ", " << found->pixels.y << ", " << found->pixels.w << ", "
            << found->pixels.h;
        EXPECT_EQ(found->color.r, 20) << c.what;
        EXPECT_EQ(found->color.g, 28) << c.what;
        EXPECT_EQ(found->color.b, 58) << c.what;
        EXPECT_EQ(found->color.a, 235) << c.what;
    }
}

// The software renderer fills a sliced sprite's one-coloured middle instead of stretching its
// texture over it: the colour is the texture's times the tint either way, and a middle with any
// detail in it is still drawn from the texture.
TEST_F(SdlRenderTest, ASlicedSpritesMiddleShowsItsArtTintedWhetherFilledOrStretched) {
    WriteSvg(dir.path() / "Sprites" / "Test" / "frame.svg", 100, 100,
             "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"
             "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"#808080\"/>");
    // The white stripe at columns 45 to 55 runs through the middle part, which spans 20 to 80, so
    // that part is not one colour and must come from the texture.
    WriteSvg(dir.path() / "Sprites" / "Test" / "striped.svg", 100, 100,
             "<rect width=\"100\" height=\"100\" fill=\"#808080\"/>"
             "<rect x=\"45\" width=\"10\" height=\"100\" fill=\"#ffffff\"/>");
    engine::SdlBackend backend;
    // The last four numbers are the borders. At 20 they match the art's white frame exactly, so
    // the middle patch is pure grey.
    engine::UiAtlas::Define("Test").AddSprite("frame", {0, 0, 100, 100, 20, 20, 20, 20});
    engine::UiAtlas::Define("Test").AddSprite("striped", {0, 0, 100, 100, 20, 20, 20, 20});
    auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    auto sliced = [&](const char* sprite, engine::Vec3 position, engine::Vec2 size) {
        // Parented to the UI root, so positions and sizes are in UI points, two to a window pixel
        // here.
        engine::SceneObject& o = rt.CreateObject(sprite, &root.transform());
        o.transform().SetLocalPosition(position);
        auto& s = o.AddComponent<engine::UiSprite>();
        s.SetAtlas(engine::UiAtlas::Find("Test"));
        s.SetSpriteName(sprite);
        s.SetType(engine::UiSprite::Type::Sliced);
        s.SetSize(size);
        // The tint multiplies the art: grey becomes (128, 0, 0) and white becomes (255, 0, 0), the
        // same whether the middle is filled or stretched.
        s.SetColor({1, 0, 0, 1});
        return &s;
    };
    // Larger than the screen, as a fade or a popup's backdrop; and a small one with a stripe.
    sliced("frame", {0, 0, 0}, {2160, 3840});
    // This sprite is 200 by 100 pixels around (270, 180). Its middle is stretched from x = 180 to
    // 360, which puts the stripe at about 255 to 285: 270 is on it and 230 is beside it.
    sliced("striped", {0, 600, 0}, {400, 200});

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(270, 480), {128, 0, 0}, 2)) << "the middle: grey tinted red";
    // The large sprite's white border lies far outside the window, so even near the corner the
    // grey middle shows.
    EXPECT_TRUE(Near(shot.At(60, 900), {128, 0, 0}, 2)) << "still the middle near the window's corner";
    EXPECT_TRUE(Near(shot.At(270, 180), {255, 0, 0}, 2)) << "the stripe in the small one's middle";
    EXPECT_TRUE(Near(shot.At(230, 180), {128, 0, 0}, 2)) << "beside the stripe";
}

TEST_F(SdlRenderTest, ThePlayFieldStaysInsideTheMainCameraViewport) {
    engine::Screen::SetResolution(1080, 2340);
    engine::Camera& camera = *engine::Camera::main();
    camera.SetAspect(9.0f / 16.0f);
    // The viewport is given in fractions of the screen: it starts 210 of 2340 pixels from one end
    // and is 1920 high, which leaves another 210 at the other end.
    camera.SetRect({0, 210.0f / 2340, 1, 1920.0f / 2340});
    // Twenty units are twice the height that the camera shows, so without clipping the sprite
    // would paint over the bars.
    AddSprite("white", {0, 0, 0}).transform().SetLocalScale({20, 20, 1});
    engine::DesktopOptions options;
    options.windowWidth = 540;
    options.windowHeight = 1170;
    // Created after the screen and camera are set up, with a window half the screen's size so that
    // one scale holds in both directions.
    engine::SdlBackend backend(options);
    constexpr Rgb kWhite{255, 255, 255};
    // Half size: the viewport runs from output row 105 to row 1065.
    ExpectProbes(Picture(Shoot(backend)), {{270, 50, kBar},
                                           {270, 103, kBar},
                                           {270, 107, kWhite},
                                           {5, 600, kWhite},
                                           {270, 1063, kWhite},
                                           {270, 1067, kBar},
                                           {270, 1150, kBar}});

    // A square window: the screen is pillarboxed and the viewport's bars scale along with it.
    SDL_SetWindowSize(backend.window(), 1170, 1170);
    // The picture is 540 pixels wide, from x = 315 to 855, so 320 is just inside and 100 and 1070
    // are in the side bars. Rows 50 and 1120 fall outside the viewport, which still runs from 105
    // to 1065.
    ExpectProbes(Picture(Shoot(backend)), {{100, 600, kBar},
                                           {1070, 600, kBar},
                                           {600, 50, kBar},
                                           {600, 600, kWhite},
                                           {320, 600, kWhite},
                                           {600, 1120, kBar}});
}

TEST_F(SdlRenderTest, AVisibleAdCoversEverythingAndClosesFromItsButtonOnly) {
    engine::AdOverlay& ad = engine::PlatformServices::overlay();
    // With no automatic viewer, the ad stays open until its close button is pressed.
    ad.SetViewer(std::nullopt);
    bool closed = false;
    ASSERT_TRUE(ad.Open("interstitial", {5.0f, 1.0f}, {}, [&](bool) { closed = true; }));
    // No time passes, but the opened ad becomes visible. The close button needs one second and is
    // therefore still missing.
    ad.Advance(0.0f);
    ASSERT_TRUE(ad.visible());
    engine::SdlBackend backend;
    AddSprite("red", {0, 0, 0});

    Picture counting(Shoot(backend));
    EXPECT_LT(counting.At(270, 480).r, 30) << "the game is covered";
    const SDL_FRect button = engine::SdlAdOverlayView::CloseButton(backend.letterbox());
    // The probe is near the button's corner, clear of the mark in its middle; a dark value means
    // that just the cover is drawn there.
    EXPECT_LT(counting.At(static_cast<int>(button.x + 3), static_cast<int>(button.y + 3)).r, 30)
        << "no close button yet";

    // Kept in a variable because the same press is sent twice: first while the button is missing,
    // then once it is there.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(button.x + button.w / 2);
    press.button.y = static_cast<int>(button.y + button.h / 2);
    SDL_PushEvent(&press);
    // Called for its event pumping; the picture is not used.
    Shoot(backend);
    EXPECT_TRUE(ad.visible()) << "a press where the button will be does nothing yet";
    EXPECT_FALSE(rt.input().pointer().held()) << "nor does it reach the game";

    ad.Advance(1.0f);
    Picture closable(Shoot(backend));
    EXPECT_TRUE(Near(closable.At(static_cast<int>(button.x + 3), static_cast<int>(button.y + 3)), {217, 217, 230}));
    // Differs from the first press in its height alone, so a hit test that ignored the row would
    // close the ad here.
    SDL_Event elsewhere = press;
    elsewhere.button.y = 480;
    SDL_PushEvent(&elsewhere);
    Shoot(backend);
    EXPECT_TRUE(ad.visible());
    SDL_PushEvent(&press);
    Shoot(backend);
    EXPECT_FALSE(ad.visible());
    EXPECT_TRUE(closed);
    // The press that closes the ad belongs to it too, so the game does not see a held pointer the
    // moment it is uncovered.
    EXPECT_FALSE(rt.input().pointer().held());
}

// A sliced sprite shaded green at the bottom to black at the top.
class GreenToBlack final : public engine::UiSprite {
protected:
    // The widget's own colour is ignored. The colours run from the bottom to the top, and turning
    // horizontal off makes the gradient vertical.
    void RowColors(Color, std::array<Color, 4>& rows, bool& horizontal) const override {
        rows = {Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 0, 1}, Color{0, 0, 0, 1}};
        horizontal = false;
    }
};

// The UI's 1080 × 1920 points, centred and y up, cover the same half-size picture.
TEST_F(SdlRenderTest, TheUiDrawListIsDrawnOverThePlayField) {
    engine::SdlBackend backend;
    // Layout measures text through Current(). If it used another font than the one drawn, labels
    // would be sized and placed wrongly.
    EXPECT_EQ(&engine::FontMetrics::Current(), &backend.font()) << "labels measure with the font drawn";
    AddSprite("white", {0, 0, 0}).SetColor({0, 0, 1, 1});
    engine::UiAtlas::Define("Test").AddSprite("red", {0, 0, 100, 100});
    // The left border of 50 takes in the whole red half, so the stretched middle holds nothing but
    // green.
    engine::UiAtlas::Define("Test").AddSprite("halves", {0, 0, 100, 100, 50, 0, 0, 0});

    auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    auto widget = [&](const char* name, engine::Vec3 position) -> engine::SceneObject& {
        // A child of the root, so that the widget belongs to that UI tree and its position counts
        // in UI points from the screen's centre.
        engine::SceneObject& o = rt.CreateObject(name, &root.transform());
        o.transform().SetLocalPosition(position);
        return o;
    };
    auto& sprite = widget("Red", {0, 600, 0}).AddComponent<engine::UiSprite>();
    sprite.SetAtlas(engine::UiAtlas::Find("Test"));
    sprite.SetSpriteName("red");
    // 200 points are 100 pixels. Centred on row 180 the sprite begins at row 130, so the probe at
    // 125 is above it.
    sprite.SetSize({200, 200});
    // A sliced sprite keeps its 50-point red left border while the rest stretches green.
    auto& sliced = widget("Sliced", {0, 300, 0}).AddComponent<engine::UiSprite>();
    sliced.SetAtlas(engine::UiAtlas::Find("Test"));
    sliced.SetSpriteName("halves");
    sliced.SetType(engine::UiSprite::Type::Sliced);
    sliced.SetSize({600, 100});
    // Borders of 25 points at the top and the bottom cut the sprite into three patches, so a
    // gradient that restarted in each patch would show.
    engine::UiAtlas::Define("Test").AddSprite("white", {0, 0, 100, 100, 0, 25, 0, 25});
    auto& fading = widget("Fading", {0, -300, 0}).AddComponent<GreenToBlack>();
    fading.SetAtlas(engine::UiAtlas::Find("Test"));
    fading.SetSpriteName("white");
    fading.SetType(engine::UiSprite::Type::Sliced);
    fading.SetSize({200, 100});
    auto& label = widget("Title", {0, -600, 0}).AddComponent<engine::Label>();
    label.SetSize({800, 100});
    label.SetFontSize(60);
    label.SetText("가나다");
    // Over the blue world sprite at the centre.
    auto& cover = widget("Cover", {0, 0, 0}).AddComponent<engine::UiSprite>();
    cover.SetAtlas(engine::UiAtlas::Find("Test"));
    cover.SetSpriteName("red");
    // Fifty pixels wide over a world sprite of 96. Row 510 is below the cover, which ends at 505,
    // but still on the blue square, which ends at 528.
    cover.SetSize({100, 100});

    Picture shot(Shoot(backend));
    EXPECT_TRUE(Near(shot.At(270, 180), kRed)) << "sprite centre";
    EXPECT_TRUE(Near(shot.At(270, 125), kBackground)) << "above the 100-pixel sprite";
    EXPECT_TRUE(Near(shot.At(270, 480), kRed)) << "the UI draws over the play field";
    EXPECT_TRUE(Near(shot.At(270, 510), kBlue)) << "the world sprite around the small cover";
    // The sliced sprite is 300 pixels wide and starts at x = 120. Its left border keeps its 25
    // pixels, up to 145, and the rest is stretched green as far as 420.
    EXPECT_TRUE(Near(shot.At(130, 330), kRed)) << "sliced: inside the 25-pixel left border";
    EXPECT_TRUE(Near(shot.At(200, 330), kGreen)) << "sliced: the stretched middle";
    EXPECT_TRUE(Near(shot.At(405, 330), kGreen)) << "sliced: no right border";
    EXPECT_TRUE(Near(shot.At(270, 652), {0, 240, 0}, 16)) << "gradient: green at the bottom";
    // The sprite covers rows 605 to 655 and the colour changes evenly over them: row 640 is 35 of
    // 50 pixels from the top, and 0.7 · 255 = 178. Likewise row 652 gives 240 and row 608 gives
    // 15.
    EXPECT_TRUE(Near(shot.At(270, 640), {0, 178, 0}, 16)) << "gradient: across the whole sprite, not each patch";
    EXPECT_TRUE(Near(shot.At(270, 608), {0, 15, 0}, 16)) << "gradient: black at the top";
    // The search covers the label's own box, 400 by 50 pixels around (270, 780). Testing red and
    // blue together picks out white from the plain red, green and blue used elsewhere in the
    // scene.
    int lit = 0;
    for (int y = 755; y < 805; ++y)
        for (int x = 70; x < 470; ++x) lit += shot.At(x, y).r > 200 && shot.At(x, y).b > 200 ? 1 : 0;
    EXPECT_GT(lit, 50) << "the label's white text";
}

}  // namespace
}  // namespace enginetest

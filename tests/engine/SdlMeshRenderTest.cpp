// Meshes in the desktop backend's play field: their quads placed by the transform, textured
// from SVG or PNG files, tinted, sorted among sprites, placeholders for missing textures.
// Read straight back from the renderer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

using engine::Mesh;
using engine::MeshRenderer;
using engine::Texture;
using engine::Vec3;

constexpr Rgb kBackground{10, 13, 31};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
// The placeholder is translucent, so its colour depends on kBackground: magenta at 60% over it
// gives 0.6 × 255 + 0.4 × 10 = 157 red, 0.4 × 13 ≈ 5 green and 0.6 × 255 + 0.4 × 31 ≈ 165 blue. A
// change of background means working these out again.
constexpr Rgb kPlaceholder{157, 5, 165};

// A texture is named by its path under the resource root, without an extension. SetUp writes two
// of these as SVG and one as PNG under matching names.
const Texture kHalves{"Textures/halves", 100, 100};  // red left half, green right half
const Texture kWhite{"Textures/white", 100, 100};
const Texture kBluePng{"Textures/blue", 4, 4};

// The 540 × 960 window of the backend's other tests: one world unit is 96 pixels and the
// world's origin sits at (270, 480).
class SdlMeshRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto textures = dir.path() / "Textures";
        WriteSvg(textures / "halves.svg", 100, 100,
                 "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" "
                 "fill=\"#00ff00\"/>");
        WriteSvg(textures / "white.svg", 100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>");
        WriteSvg(dir.path() / "Sprites" / "Test" / "red.svg", 100, 100,
                 "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>");
        WriteBluePng(textures / "blue.png");
        engine::Resources::SetRoot(dir.path());
        engine::SpriteAtlas atlas("TestAtlas", "Sprites/Test", 100);
        atlas.Add("red", {0, 0, 100, 100});
        engine::SpriteAtlasRegistry::Register(std::move(atlas));

        AddMainCamera(rt);
    }
    // The root is static state that outlives the fixture, so it is cleared here; otherwise the
    // next test in the process would start with this one's directory.
    void TearDown() override { engine::Resources::SetRoot({}); }

    // The ASSERT macros return from the function they stand in, which must therefore be void. A
    // failure here ends this helper, not SetUp.
    static void WriteBluePng(const std::filesystem::path& file) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // Each mesh sits behind its own unique_ptr, so the returned reference stays good when a later
    // call makes the vector grow. The two lists may differ in length.
    Mesh& NewMesh(std::vector<Vec3> vertices, std::vector<engine::Vec2> uv) {
        auto& mesh = *meshes.emplace_back(std::make_unique<Mesh>());
        mesh.vertices = std::move(vertices);
        mesh.uv = std::move(uv);
        return mesh;
    }
    Mesh& UnitQuad() { return *meshes.emplace_back(Mesh::MakeUnitQuad()); }

    // Puts the filter and the renderer on one new object and returns the renderer, through which
    // tests reach the material, the sorting, the transform and the object itself. Without a
    // texture no property block is set, which is the untextured case. The scale applies to x and y
    // alone.
    MeshRenderer& AddMesh(Mesh& mesh, std::optional<Texture> texture, Vec3 position, float scale = 1.0f) {
        engine::SceneObject& obj = rt.CreateObject("mesh");
        obj.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
        auto& renderer = obj.AddComponent<MeshRenderer>();
        if (texture) {
            engine::MaterialPropertyBlock block;
            block.SetTexture(engine::ShaderPropertyToId("_MainTex"), *texture);
            renderer.SetPropertyBlock(block);
        }
        obj.transform().SetPosition(position);
        obj.transform().SetLocalScale({scale, scale, 1});
        return renderer;
    }

    // Draws one fresh frame and compares pixels from it, so a test can move things and call this
    // again. Input is begun and events are pumped before the render, and the frame is read back
    // last. The inner call is qualified because this member hides the free function of the same
    // name.
    void ExpectProbes(engine::SdlBackend& backend, std::initializer_list<Probe> probes) {
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        backend.Render(rt);
        enginetest::ExpectProbes(RenderedFrame(backend.renderer()), probes);
    }

    // Declared first, so it is in place before the other members and before the backend each test
    // makes, and it is destroyed after them.
    DummyDrivers drivers;
    og::test::TempDir dir;
    engine::Runtime rt;
    std::vector<std::unique_ptr<Mesh>> meshes;  // engine objects: gone before the runtime
};

TEST_F(SdlMeshRenderTest, TexturesShowOnTheQuadWhereTheTransformPutsIt) {
    engine::SdlBackend backend;
    AddMesh(UnitQuad(), kHalves, {-1.5f, 2, 0}, 2.0f);
    // The turn is counter-clockwise, so the texture's left edge ends up at the bottom and red lies
    // below green.
    AddMesh(UnitQuad(), kHalves, {1.5f, 2, 0}, 2.0f).transform().SetRotation(engine::Quat::AroundZ(90));
    AddMesh(UnitQuad(), kWhite, {-1.5f, -1, 0}).material().SetColor("_Color", {0, 0, 1, 1});
    // The right half of the texture only, as a sprite cut from a sheet has it.
    AddMesh(
        NewMesh({{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}}, {{0.5f, 0}, {1, 1}, {1, 0}, {0.5f, 1}}),
        kHalves, {1.5f, -1, 0});
    AddMesh(UnitQuad(), kBluePng, {0, -3.5f, 0});

    // At 96 pixels a unit, the first quad is centred at x = 270 - 1.5 × 96 = 126 and y = 480 - 2 ×
    // 96 = 288. Scaled by two it is 192 pixels wide, from 30 to 222 across and 192 to 384 down, so
    // 241 and 173 fall just outside. The cut-out spans 366 to 462; with the full texture on it,
    // the probe at 385 would be red.
    ExpectProbes(backend, {
                              {78, 288, kRed, "left half of the texture"},
                              {174, 288, kGreen, "right half"},
                              {241, 288, kBackground, "right of the quad (two units wide)"},
                              {126, 173, kBackground, "above the quad"},
                              {414, 336, kRed, "turned a quarter left: the left half is below"},
                              {414, 240, kGreen, "and the right half above"},
                              {529, 288, kBackground, "beside the turned quad"},
                              {126, 576, kBlue, "a white texture tinted by _Color"},
                              {385, 576, kGreen, "the cut-out's left side"},
                              {443, 576, kGreen, "the cut-out's right side"},
                              {270, 816, kBlue, "a PNG texture"},
                              {270, 740, kBackground, "above the PNG's quad (one unit high)"},
                          });
}

TEST_F(SdlMeshRenderTest, APngTextureIsReadOnceWhateverSizeItIsDrawnAt) {
    engine::SdlBackend backend;
    auto& small = AddMesh(UnitQuad(), kBluePng, {-1.5f, 0, 0});
    // Counted after the mesh is added but before the first render, so the one expected read has to
    // happen while drawing. The two later draws, at 2.5 and 0.5 times the size, must add nothing.
    const size_t before = backend.world().sprites().rasterisations();
    ExpectProbes(backend, {{126, 480, kBlue, "the small quad"}});
    small.transform().SetLocalScale({2.5f, 2.5f, 1});
    AddMesh(UnitQuad(), kBluePng, {1.5f, 0, 0}, 0.5f);
    // Unscaled, the quad reaches 48 pixels up from y = 480, to 432. At 2.5 it reaches 120, to 360,
    // so the probe at 380 is blue only once the new scale is in use.
    ExpectProbes(backend, {{126, 480 - 100, kBlue, "grown"}, {414, 480, kBlue, "a second, smaller quad"}});
    EXPECT_EQ(backend.world().sprites().rasterisations(), before + 1);
}

TEST_F(SdlMeshRenderTest, AMeshIsAListOfWholeQuadsAndVerticesBeyondThemDrawNothing) {
    engine::SdlBackend backend;
    // One quad, then a fifth and sixth vertex: read as loose triangles, the fourth to sixth
    // vertices would cover the space above the quad.
    AddMesh(NewMesh({{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {3, 4}, {-3, 4}},
                    {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 1}}),
            kWhite, {0, 0, 0});
    // Two quads in one mesh, side by side; the second has no texture coordinates of its own.
    AddMesh(NewMesh({{-1, -0.5f}, {0, 0.5f}, {0, -0.5f}, {-1, 0.5f}, {0, -0.5f}, {1, 0.5f}, {1, -0.5f}, {0, 0.5f}},
                    {{0, 0}, {1, 1}, {1, 0}, {0, 1}}),
            kHalves, {0, -3, 0});

    // The leftover vertices at (3, 4) and (-3, 4) would form a triangle with (-0.5, 0.5) that
    // covers (0, 3), which is pixel (270, 192). In the lower mesh the quads meet at x = 270 and
    // the texture halves change at 222 and 318, so each probe lies well inside one colour.
    ExpectProbes(backend, {
                              {232, 518, {255, 255, 255}, "the quad's bottom-left corner"},
                              {308, 518, {255, 255, 255}, "its bottom-right corner (first triangle)"},
                              {232, 442, {255, 255, 255}, "its top-left corner (second triangle)"},
                              {270, 192, kBackground, "where the leftover vertices reach"},
                              {200, 768, kRed, "the first quad of two: the texture's left half"},
                              {250, 768, kGreen, "and its right half"},
                              {296, 768, kRed, "the second quad shows the whole texture: left half"},
                              {344, 768, kGreen, "and right half"},
                          });
}

TEST_F(SdlMeshRenderTest, MeshesSortAmongSpritesByLayerAndOrder) {
    engine::SdlBackend backend;
    // ASSERT_TRUE leaves only this lambda when the sprite is not found; the test itself carries
    // on.
    auto sprite = [&](Vec3 position, int order) {
        auto& sr = rt.CreateObject("red").AddComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(sr.SetSprite("TestAtlas", "red"));
        sr.transform().SetPosition(position);
        sr.SetSortingOrder(order);
    };
    AddMesh(UnitQuad(), kWhite, {-1.5f, 2, 0}).SetSortingOrder(0);
    sprite({-1.5f, 2, 0}, 1);
    sprite({1.5f, 2, 0}, 1);
    AddMesh(UnitQuad(), kWhite, {1.5f, 2, 0}).SetSortingOrder(2);
    // This mesh is made before its sprite and given no order, while the sprite gets 50, so its
    // layer alone has to bring it to the front.
    AddMesh(UnitQuad(), kWhite, {0, -2, 0}).SetSortingLayerName("Foreground");
    sprite({0, -2, 0}, 50);

    ExpectProbes(backend, {
                              {126, 288, kRed, "the sprite ordered above the mesh"},
                              {414, 288, {255, 255, 255}, "the mesh ordered above the sprite"},
                              {270, 672, {255, 255, 255}, "a later layer beats any order"},
                          });
}

TEST_F(SdlMeshRenderTest, AMissingTextureDrawsThePlaceholderAndNoTextureDrawsTheTint) {
    engine::SdlBackend backend;
    // Has to exist before the render, since the warning about the missing texture is looked for in
    // what it captured.
    engine::LogCapture capture;
    AddMesh(UnitQuad(), Texture{"Textures/ghost", 64, 64}, {-1.5f, 0, 0});
    AddMesh(UnitQuad(), std::nullopt, {1.5f, 0, 0}).material().SetColor("_Color", {0, 1, 0, 1});
    // The object is complete with renderer and texture before its mesh is taken away, so the empty
    // filter is the one reason for the background showing at (270, 192).
    AddMesh(UnitQuad(), kWhite, {0, 3, 0}).gameObject().GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);

    ExpectProbes(backend, {
                              {126, 480, kPlaceholder, "translucent magenta"},
                              {414, 480, kGreen, "untextured, in its colour"},
                              {270, 192, kBackground, "a filter without a mesh draws nothing"},
                          });
    // Lines are filtered by level and texture name, so other log output does not upset the count.
    size_t warnings = 0;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("Textures/ghost") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);
}

}  // namespace
}  // namespace enginetest

// A rectangle of a texture on a shared quad: mesh sharing, texture coordinates, sorting.

#include <gtest/gtest.h>

#include "effects/TextureSprite.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {
namespace {

// Builds sprites on a fresh runtime and looks at the mesh their filters hold. The meshes come from
// a store shared by all sprites, so pointer equality shows whether two sprites use the same one.
class TextureSpriteTest : public ::testing::Test {
protected:
    // The store is static and outlives a test, so it is emptied here, while the fixture's runtime
    // and sprites still exist.
    void TearDown() override { TextureSprite::ClearStoredMesh(); }

    // The filter and renderer are added before the sprite that works through them. Refresh comes
    // last, since rect and texture are plain fields and assigning them updates nothing.
    TextureSprite& Make(engine::Rect rect, engine::Texture tex) {
        engine::SceneObject& obj = runtime.CreateObject("sprite");
        obj.AddComponent<engine::MeshFilter>();
        obj.AddComponent<engine::MeshRenderer>();
        auto& ts = obj.AddComponent<TextureSprite>();
        ts.rect = rect;
        ts.texture = std::move(tex);
        ts.Refresh();
        return ts;
    }
    // Null when the filter holds no mesh; the object itself must have a MeshFilter.
    static engine::Mesh* MeshOf(const TextureSprite& ts) {
        return ts.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh();
    }

    engine::Runtime runtime;
    const engine::Texture sheet{"Textures/sheet", 200, 100};
};

TEST_F(TextureSpriteTest, EqualRectanglesOnEqualTextureSizesShareOneMeshAndOthersDoNot) {
    auto& a = Make({0, 0, 50, 50}, sheet);
    auto& b = Make({0, 0, 50, 50}, {"Textures/other", 200, 100});
    auto& c = Make({50, 0, 50, 50}, sheet);
    // The same 50 pixels end at u = 0.25 on a width of 200 but at 0.125 on 400, so this sprite
    // needs its own mesh. The texture's name plays no part, as b shows.
    auto& d = Make({0, 0, 50, 50}, {"Textures/big", 400, 100});
    ASSERT_NE(MeshOf(a), nullptr);
    EXPECT_EQ(MeshOf(a), MeshOf(b));
    EXPECT_NE(MeshOf(a), MeshOf(c));
    EXPECT_NE(MeshOf(a), MeshOf(d));
}

TEST_F(TextureSpriteTest, TheQuadsTextureCoordinatesFollowTheVertexOrder) {
    auto& ts = Make({50, 25, 100, 50}, sheet);
    const engine::Mesh* mesh = MeshOf(ts);
    ASSERT_NE(mesh, nullptr);
    // u runs from 50/200 to 150/200 and v from 25/100 to 75/100. The corners come as bottom-left,
    // top-right, bottom-right, top-left.
    const std::vector<engine::Vec2> want{{0.25f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.75f}};
    EXPECT_EQ(mesh->uv, want);
    EXPECT_EQ(mesh->vertices, engine::Mesh::MakeUnitQuad()->vertices);
}

TEST_F(TextureSpriteTest, ClearingTheStoreEmptiesTheFiltersUntilTheMeshIsAskedForAgain) {
    auto& ts = Make({0, 0, 50, 50}, sheet);
    ASSERT_NE(MeshOf(ts), nullptr);
    TextureSprite::ClearStoredMesh();
    EXPECT_EQ(MeshOf(ts), nullptr);
    // Clearing does not refill the filter by itself; this call does.
    ts.UpdateMesh();
    EXPECT_NE(MeshOf(ts), nullptr);
}

TEST_F(TextureSpriteTest, WithoutATextureNothingIsSetAndTheTextureGoesThroughTheBlock) {
    auto& bare = Make({0, 0, 50, 50}, sheet);
    bare.texture.reset();
    // Make has already set a mesh, so it is taken out by hand; one found afterwards could only
    // come from Refresh.
    bare.gameObject().GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
    bare.Refresh();
    EXPECT_EQ(MeshOf(bare), nullptr);

    auto& ts = Make({0, 0, 50, 50}, sheet);
    const engine::Texture* shown = ts.gameObject().GetComponent<engine::MeshRenderer>()->mainTexture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, sheet);
}

TEST_F(TextureSpriteTest, WholeTextureAspectSortingAndRendererSettings) {
    auto& ts = Make({10, 10, 20, 20}, sheet);
    ts.SetRectForTexture();
    EXPECT_EQ(ts.rect, (engine::Rect{0, 0, 200, 100}));
    ts.transform().SetLocalScale({1, 3, 2});
    // The height is kept and the width derived from it: 3 * 200 / 100 = 6. The earlier x of 1 is
    // dropped and z stays.
    ts.SetQuadAspect();
    EXPECT_EQ(ts.transform().localScale(), (engine::Vec3{6, 3, 2}));

    auto* renderer = ts.gameObject().GetComponent<engine::MeshRenderer>();
    ts.SetOrderInLayer(7);
    ts.SetSortingLayerName("Effect");
    EXPECT_EQ(renderer->sortingOrder(), 7);
    EXPECT_EQ(renderer->sortingLayerName(), "Effect");

    ts.SetRendererSetttings();
    // Joined with "or", so a single setting left on fails the check.
    EXPECT_FALSE(renderer->receiveShadows || renderer->castShadows || renderer->useLightProbes ||
                 renderer->useReflectionProbes);
}

}  // namespace
}  // namespace og

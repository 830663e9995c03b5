// Meshes, mesh filters and the property block a mesh renderer keeps.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Checks who owns what between meshes, filters and renderers. A clone has its own data, a filter
// only watches a mesh that the caller owns, and a renderer keeps its own copy of a property block.
TEST(MeshTest, AFilterReadsNullOnceItsMeshIsDestroyedAndACloneIsIndependent) {
    auto mesh = Mesh::MakeUnitQuad();
    auto copy = mesh->Clone();
    copy->uv[0] = {0.5f, 0.5f};
    EXPECT_EQ(mesh->uv[0], (Vec2{0, 0}));
    EXPECT_EQ(copy->vertices, mesh->vertices);

    Runtime runtime;
    auto& filter = runtime.CreateObject("quad").AddComponent<MeshFilter>();
    filter.SetSharedMesh(mesh.get());
    EXPECT_EQ(filter.sharedMesh(), mesh.get());
    mesh.reset();
    EXPECT_EQ(filter.sharedMesh(), nullptr);
}

TEST(MeshTest, PropertyIdsAreStableAndDistinctAndTheRendererCopiesTheBlock) {
    // Blocks are keyed by these ids, so a name that got a new id on a later call would miss the
    // texture stored under the first.
    const int mainTex = ShaderPropertyToId("_MainTex");
    EXPECT_EQ(ShaderPropertyToId("_MainTex"), mainTex);
    EXPECT_NE(ShaderPropertyToId("_MaskTex"), mainTex);

    MaterialPropertyBlock block;
    EXPECT_EQ(block.GetTexture(mainTex), nullptr);
    block.SetTexture(mainTex, {"a", 4, 4});
    Runtime runtime;
    auto& renderer = runtime.CreateObject("quad").AddComponent<MeshRenderer>();
    renderer.SetPropertyBlock(block);
    // Changes the caller's block after it was handed over; the renderer must go on showing "a".
    block.SetTexture(mainTex, {"b", 8, 8});
    ASSERT_NE(renderer.mainTexture(), nullptr);
    EXPECT_EQ(renderer.mainTexture()->path, "a");
}

}  // namespace
}  // namespace engine

/*
 * Keeps each sprite's mesh renderer and mesh filter in step with its fields. Refresh pushes the
 * sorting, then the texture through the one property block, then the mesh, and each step returns
 * quietly when its component or the texture is missing. UpdateMesh turns the pixel rectangle into
 * texture coordinates and looks the quad up in a store common to all instances. The fields are
 * public, so a direct edit shows only after the matching Update call or Refresh.
 */
#include "effects/TextureSprite.h"

#include <tuple>

#include "engine/core/SceneObject.h"

namespace og {

engine::MaterialPropertyBlock* TextureSprite::block = nullptr;
int TextureSprite::shaderMainTexID = 0;

// Never destroyed: meshes are engine objects and must not outlive the engine's object table
// at exit, which static destruction order cannot promise.
TextureSprite::MeshStore& TextureSprite::storedMesh() {
    static auto* store = new MeshStore;
    return *store;
}

// A quad is shared only when all four numbers are equal. The keys are shares of the texture, not
// pixels: 64 pixels are 0.25 of a 256-wide texture but 0.5 of a 128-wide one.
bool TextureSprite::RectLess::operator()(const engine::Rect& a, const engine::Rect& b) const {
    return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
}

void TextureSprite::Refresh() {
    UpdateSortingSetting();
    UpdateTexture();
    UpdateMesh();
}

void TextureSprite::UpdateSortingSetting() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->SetSortingOrder(sortingOrder);
    renderer->SetSortingLayerName(sortingLayerName);
}

void TextureSprite::UpdateTexture() {
    if (!texture) return;
    if (!block) {
        static engine::MaterialPropertyBlock shared;
        block = &shared;
        shaderMainTexID = engine::ShaderPropertyToId("_MainTex");
    }
    block->SetTexture(shaderMainTexID, *texture);
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->SetPropertyBlock(*block);
}

void TextureSprite::UpdateMesh() {
    // A size of zero would divide by zero below and put a useless key into the store.
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    const auto w = static_cast<float>(texture->width);
    const auto h = static_cast<float>(texture->height);
    // In a 128 x 256 texture the pixels {32, 0, 64, 64} become {0.25, 0, 0.5, 0.25}.
    const engine::Rect uvRect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(GetStoreMesh(uvRect, quadMesh));
}

// The store owns the mesh, so callers must drop the pointer before ClearStoredMesh. `quad` counts
// only on a miss, since the key is the rectangle alone.
engine::Mesh* TextureSprite::GetStoreMesh(engine::Rect uvRect, const engine::Mesh* quad) {
    // A miss inserts an empty slot, which is filled in place below.
    auto& slot = storedMesh()[uvRect];
    if (slot) return slot.get();
    slot = quad ? quad->Clone() : engine::Mesh::MakeUnitQuad();
    // One entry per vertex: bottom-left, top-right, bottom-right, top-left. A quad passed in must
    // list its vertices in this order or the picture comes out twisted.
    slot->uv = {
        {uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.yMax()}, {uvRect.xMax(), uvRect.y}, {uvRect.x, uvRect.yMax()}};
    return slot.get();
}

void TextureSprite::ClearStoredMesh() { storedMesh().clear(); }

// Leaves the scale alone; SetQuadAspect must follow if the quad should take the new proportions.
void TextureSprite::SetRectForTexture() {
    if (!texture) return;
    rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    UpdateMesh();
}

void TextureSprite::SetRendererSetttings() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->receiveShadows = false;
    renderer->castShadows = false;
    renderer->useLightProbes = false;
    renderer->useReflectionProbes = false;
}

void TextureSprite::SetQuadAspect() {
    if (rect.height == 0) return;
    const engine::Vec3 s = transform().localScale();
    // A 200 x 100 rectangle at a y scale of 3 gets an x scale of 6.
    transform().SetLocalScale({rect.width / rect.height * s.y, s.y, s.z});
}

void TextureSprite::SetOrderInLayer(int order) {
    sortingOrder = order;
    UpdateSortingSetting();
}

void TextureSprite::SetSortingLayerName(std::string name) {
    sortingLayerName = std::move(name);
    UpdateSortingSetting();
}

}  // namespace og

/*
 * Scatters the star sprites once in Awake, then moves whole layers in LateUpdate by placing their
 * holders with LayerOffset. Single stars move only in Wrap, which keeps the band around the camera
 * filled. Each layer caches its lowest and highest star, so the pass over its stars runs only when
 * one has left the band.
 */
#include "gameplay/StarField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace og {

namespace {
constexpr int kStarOrder = -100;  // behind everything on the field
constexpr const char* kStarSprite = "BulletHitParticle";
// Per layer, far to near: how much of the camera's motion it follows, its drift (world
// units a second), the stars' size and brightness.
constexpr float kFollow[StarField::kLayers] = {0.9f, 0.75f, 0.55f};
constexpr float kDrift[StarField::kLayers] = {0.02f, 0.05f, 0.1f};
constexpr float kSize[StarField::kLayers] = {0.12f, 0.18f, 0.26f};
constexpr float kBrightness[StarField::kLayers] = {0.35f, 0.5f, 0.7f};

// A fixed scatter in [0, 1): the same stars every run.
float Scatter(uint32_t n) {
    // Unsigned arithmetic wraps by definition, which the mixing relies on. Only 24 bits are kept
    // at the end: a float holds them exactly, so the result cannot round up to 1.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFFFu) / static_cast<float>(0x1000000);
}
}  // namespace

engine::Vec2 StarField::LayerOffset(int layer, engine::Vec2 camera, float seconds) {
    // For layer 0, a camera at (10, 0) after 100 seconds gives x = 10 * 0.9 = 9 and y = 0 - 0.02 *
    // 100 = -2.
    return {camera.x * kFollow[layer], camera.y * kFollow[layer] - kDrift[layer] * seconds};
}

void StarField::Awake() {
    for (int layer = 0; layer < kLayers; ++layer) {
        engine::SceneObject& holder = runtime().CreateObject("StarLayer" + std::to_string(layer), &transform());
        // The bounds start swapped, lowest at the top and highest at the bottom, so the first star
        // sets both. The reference is good only until the next emplace_back, hence its use within
        // this pass alone.
        Layer& placed = _layers.emplace_back(Layer{&holder, kHalfSpan.y, -kHalfSpan.y});
        for (int i = 0; i < kStarsPerLayer; ++i) {
            // Even seeds place x and odd ones y. A layer uses 80 seeds and layers lie 1000 apart,
            // so no two share one.
            const auto seed = static_cast<uint32_t>(layer * 1000 + i * 2);
            engine::SceneObject& star = runtime().CreateObject("Star", &holder.transform());
            const float y = (Scatter(seed + 1) * 2.0f - 1.0f) * kHalfSpan.y;
            star.transform().SetLocalPosition({(Scatter(seed) * 2.0f - 1.0f) * kHalfSpan.x, y, 0.0f});
            placed.lowest = std::min(placed.lowest, y);
            placed.highest = std::max(placed.highest, y);
            star.transform().SetLocalScale({kSize[layer], kSize[layer], 1.0f});
            auto& sr = star.AddComponent<engine::SpriteRenderer>();
            sr.SetSprite(atlas, kStarSprite);
            sr.SetSortingOrder(kStarOrder + layer);
            sr.SetColor({0.8f, 0.88f, 1.0f, kBrightness[layer]});
        }
    }
}

void StarField::Wrap(Layer& layer, float bottom) {
    constexpr float span = 2.0f * kHalfSpan.y;
    layer.lowest = bottom + span;
    layer.highest = bottom;
    for (engine::Transform* star : layer.holder->transform().children()) {
        engine::Vec3 local = star->localPosition();
        if (local.y < bottom || local.y >= bottom + span) {
            // One step covers a jump of several spans. With bottom -10 and span 20, a star at
            // -10.5 has floor(-0.025) = -1, so it rises by 20 to 9.5.
            local.y -= span * std::floor((local.y - bottom) / span);
            star->SetLocalPosition(local);
        }
        layer.lowest = std::min(layer.lowest, local.y);
        layer.highest = std::max(layer.highest, local.y);
    }
}

void StarField::LateUpdate() {
    const engine::SceneObject* view = camera.Get();
    if (!view) return;
    const engine::Vec3 at = view->transform().position();
    for (int layer = 0; layer < kLayers; ++layer) {
        Layer& stars = _layers[static_cast<size_t>(layer)];
        engine::SceneObject* holder = stars.holder.Get();
        if (!holder) continue;
        const engine::Vec2 offset = LayerOffset(layer, {at.x, at.y}, engine::Time::unscaledTime());
        // Each star wraps around the camera, so the drift never runs out of stars; most
        // frames none has left the band.
        const float bottom = at.y - offset.y - kHalfSpan.y;
        if (stars.lowest < bottom || stars.highest >= bottom + 2.0f * kHalfSpan.y) Wrap(stars, bottom);
        holder->transform().SetPosition({offset.x, offset.y, 0.0f});
    }
}

}  // namespace og

#include "gameplay/StarField.h"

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
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float Wrap(float v, float half) { return v - 2.0f * half * std::floor((v + half) / (2.0f * half)); }
}  // namespace

engine::Vec2 StarField::LayerOffset(int layer, engine::Vec2 camera, float seconds) {
    return {camera.x * kFollow[layer], camera.y * kFollow[layer] - kDrift[layer] * seconds};
}

void StarField::Awake() {
    for (int layer = 0; layer < kLayers; ++layer) {
        engine::SceneObject& holder = runtime().CreateObject("StarLayer" + std::to_string(layer), &transform());
        _layers.emplace_back(&holder);
        for (int i = 0; i < kStarsPerLayer; ++i) {
            const auto seed = static_cast<uint32_t>(layer * 1000 + i * 2);
            engine::SceneObject& star = runtime().CreateObject("Star", &holder.transform());
            star.transform().SetLocalPosition(
                {(Scatter(seed) * 2.0f - 1.0f) * kHalfSpan.x, (Scatter(seed + 1) * 2.0f - 1.0f) * kHalfSpan.y, 0.0f});
            star.transform().SetLocalScale({kSize[layer], kSize[layer], 1.0f});
            auto& sr = star.AddComponent<engine::SpriteRenderer>();
            sr.SetSprite(atlas, kStarSprite);
            sr.SetSortingOrder(kStarOrder + layer);
            sr.SetColor({0.8f, 0.88f, 1.0f, kBrightness[layer]});
        }
    }
}

void StarField::LateUpdate() {
    const engine::SceneObject* view = camera.Get();
    if (!view) return;
    const engine::Vec3 at = view->transform().position();
    for (int layer = 0; layer < kLayers; ++layer) {
        engine::SceneObject* layerObject = _layers[static_cast<size_t>(layer)].Get();
        if (!layerObject) continue;
        engine::Transform* holder = &layerObject->transform();
        const engine::Vec2 offset = LayerOffset(layer, {at.x, at.y}, engine::Time::unscaledTime());
        // Each star wraps around the camera, so the drift never runs out of stars.
        for (engine::Transform* star : holder->children()) {
            const engine::Vec3 local = star->localPosition();
            const float y = Wrap(local.y + offset.y - at.y, kHalfSpan.y) + at.y - offset.y;
            star->SetLocalPosition({local.x, y, 0.0f});
        }
        holder->SetPosition({offset.x, offset.y, 0.0f});
    }
}

}  // namespace og

/*
 * Works out a sprite's drawn size from absolute scales, so a sprite 2 units wide at x scale -3
 * measures 6.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
    const Sprite* sprite = _sprite.get();
    if (!sprite) return {};
    const Vec3 scale = transform().lossyScale();
    const Vec2 size = sprite->size();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace engine

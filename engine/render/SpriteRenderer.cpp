#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlasRegistry.h"

namespace engine {

const std::string& SpriteRenderer::spriteName() const {
    static const std::string none;
    return _sprite ? _sprite->name : none;
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    if (sprite) {
        _sprite = *sprite;
    } else {
        _sprite.reset();
    }
}

bool SpriteRenderer::SetSprite(std::string_view atlasName, std::string_view spriteName) {
    const Sprite* found = SpriteAtlasRegistry::FindSprite(atlasName, spriteName);
    if (!found) {
        Log::Warning("No sprite " + std::string(spriteName) + " in atlas " + std::string(atlasName), this);
        return false;
    }
    _sprite = *found;
    return true;
}

Vec2 SpriteRenderer::worldSize() const {
    if (!_sprite) return {};
    const Vec3 scale = transform().lossyScale();
    const Vec2 size = _sprite->size();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace engine

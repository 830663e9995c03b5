/*
 * Fills a renderer's own sprite copy, from a pointer or by names looked up in the atlas registry.
 */
#include "engine/render/SpriteSlot.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlasRegistry.h"

namespace engine {

const std::string& SpriteSlot::name() const {
    // Static, so the returned reference stays valid after the call when the slot is empty.
    static const std::string none;
    return _sprite ? _sprite->name : none;
}

void SpriteSlot::Set(const Sprite* sprite) {
    if (sprite) {
        _sprite = *sprite;
    } else {
        _sprite.reset();
    }
}

bool SpriteSlot::Set(std::string_view atlasName, std::string_view spriteName, const Object* owner) {
    const Sprite* found = SpriteAtlasRegistry::FindSprite(atlasName, spriteName);
    if (!found) {
        Log::Warning("No sprite " + std::string(spriteName) + " in atlas " + std::string(atlasName), owner);
        return false;
    }
    _sprite = *found;
    return true;
}

}  // namespace engine

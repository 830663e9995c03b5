/*
 * Keeps the live runtime's atlases in a map by name and looks up atlases, or sprites through them.
 * Lookups and Clear accept that no runtime is live; Register requires one.
 */
#include "engine/render/SpriteAtlasRegistry.h"

#include "engine/core/Installed.h"

namespace engine {

const SpriteAtlas& SpriteAtlasRegistry::Register(SpriteAtlas atlas) {
    // The key is its own string, so it does not refer into the atlas that the same call moves
    // from.
    std::string name = atlas.name();
    auto& atlases = Installed<SpriteAtlases>::Require("the sprite atlases").byName;
    return atlases.insert_or_assign(std::move(name), std::move(atlas)).first->second;
}

const SpriteAtlas* SpriteAtlasRegistry::Find(std::string_view name) {
    const SpriteAtlases* live = Installed<SpriteAtlases>::Get();
    if (!live) return nullptr;
    const auto it = live->byName.find(name);
    return it == live->byName.end() ? nullptr : &it->second;
}

const Sprite* SpriteAtlasRegistry::FindSprite(std::string_view atlasName, std::string_view spriteName) {
    const SpriteAtlas* atlas = Find(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

void SpriteAtlasRegistry::Clear() {
    if (SpriteAtlases* live = Installed<SpriteAtlases>::Get()) live->byName.clear();
}

}  // namespace engine

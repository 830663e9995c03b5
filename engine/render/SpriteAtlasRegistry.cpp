#include "engine/render/SpriteAtlasRegistry.h"

#include <map>
#include <string>

namespace engine {

namespace {
std::map<std::string, SpriteAtlas, std::less<>>& Atlases() {
    static std::map<std::string, SpriteAtlas, std::less<>> atlases;
    return atlases;
}
}  // namespace

const SpriteAtlas& SpriteAtlasRegistry::Register(SpriteAtlas atlas) {
    std::string name = atlas.name();
    return Atlases().insert_or_assign(std::move(name), std::move(atlas)).first->second;
}

const SpriteAtlas* SpriteAtlasRegistry::Find(std::string_view name) {
    const auto it = Atlases().find(name);
    return it == Atlases().end() ? nullptr : &it->second;
}

const Sprite* SpriteAtlasRegistry::FindSprite(std::string_view atlasName, std::string_view spriteName) {
    const SpriteAtlas* atlas = Find(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

void SpriteAtlasRegistry::Clear() { Atlases().clear(); }

}  // namespace engine

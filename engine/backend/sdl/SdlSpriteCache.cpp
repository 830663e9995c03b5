#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/resource/Resources.h"

namespace engine {

std::optional<std::filesystem::path> SdlSpriteCache::FindSvg(const Sprite& sprite) {
    if (sprite.atlas.empty()) return Resources::Find(sprite.name, {".svg"});
    if (const SpriteAtlas* atlas = SpriteAtlasRegistry::Find(sprite.atlas); atlas && !atlas->texturePath().empty())
        if (auto found = Resources::Find(atlas->texturePath() + "/" + sprite.name, {".svg"})) return found;
    if (auto found = Resources::Find("Sprites/" + sprite.atlas + "/" + sprite.name, {".svg"})) return found;
    return Resources::Find("Sprites/" + sprite.name, {".svg"});
}

SDL_Texture* SdlSpriteCache::Texture(const Sprite& sprite, float scale) {
    ByName& byName = _entries.try_emplace(sprite.atlas).first->second;
    auto it = byName.find(sprite.name);
    if (it != byName.end() && (!it->second.texture || std::abs(it->second.scale - scale) <= 0.01f * scale))
        return it->second.texture;
    SDL_Texture* texture = Rasterise(sprite, scale);
    // A sprite without art is remembered as null, so it is looked for once.
    if (!texture && it != byName.end() && it->second.texture) return it->second.texture;
    if (it == byName.end()) it = byName.emplace(sprite.name, Entry{}).first;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it->second = {texture, scale};
    return texture;
}

SDL_Texture* SdlSpriteCache::Rasterise(const Sprite& sprite, float scale) {
    const std::string key = Key(sprite);
    const auto svg = FindSvg(sprite);
    if (!svg) {
        WarnOnce(key, "No art for sprite " + key + ": drawing a placeholder");
        return nullptr;
    }
    const int width = std::max(1, static_cast<int>(std::lround(sprite.rect.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(sprite.rect.height * scale)));
    SDL_RWops* file = SDL_RWFromFile(svg->c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
    if (file) SDL_RWclose(file);
    if (!surface) {
        WarnOnce(key, "Cannot draw sprite " + key + " from " + svg->string() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        WarnOnce(key, "Cannot make a texture for sprite " + key + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlSpriteCache::WarnOnce(const std::string& key, const std::string& text) {
    if (_warned.insert(key).second) Log::Warning(text);
}

void SdlSpriteCache::Clear() {
    for (auto& [atlas, byName] : _entries)
        for (auto& [name, entry] : byName) SDL_DestroyTexture(entry.texture);
    _entries.clear();
    _warned.clear();
}

}  // namespace engine

#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/resource/Resources.h"

namespace engine {

namespace {
constexpr float kStepsPerOctave = 8.0f;
}  // namespace

std::optional<std::filesystem::path> SdlSpriteCache::FindSvg(const Sprite& sprite) {
    if (sprite.atlas.empty()) return Resources::Find(sprite.name, {".svg"});
    if (const SpriteAtlas* atlas = SpriteAtlasRegistry::Find(sprite.atlas); atlas && !atlas->texturePath().empty())
        if (auto found = Resources::Find(atlas->texturePath() + "/" + sprite.name, {".svg"})) return found;
    if (auto found = Resources::Find("Sprites/" + sprite.atlas + "/" + sprite.name, {".svg"})) return found;
    return Resources::Find("Sprites/" + sprite.name, {".svg"});
}

int SdlSpriteCache::ScaleStep(float scale) {
    constexpr float kSmallest = 1e-4f;  // a sprite shrunk to nothing still gets a texture
    return static_cast<int>(std::ceil(std::log2(std::max(scale, kSmallest)) * kStepsPerOctave - 1e-4f));
}

float SdlSpriteCache::StepScale(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

SDL_Texture* SdlSpriteCache::Texture(const Sprite& sprite, float scale) {
    ByName& byName = _entries.try_emplace(sprite.atlas).first->second;
    auto it = byName.find(sprite.name);
    if (it == byName.end()) it = byName.emplace(sprite.name, Entry{}).first;
    Entry& entry = it->second;
    if (entry.noArt) return nullptr;
    const int step = ScaleStep(scale);
    const auto found =
        std::find_if(entry.steps.begin(), entry.steps.end(), [step](const auto& s) { return s.first == step; });
    SDL_Texture* texture = found != entry.steps.end() ? found->second : nullptr;
    if (found == entry.steps.end()) {
        texture = Rasterise(sprite, StepScale(step));
        // Art that never drew is looked for once; a step that failed is not tried again.
        if (!texture && entry.steps.empty()) {
            entry.noArt = true;
            return nullptr;
        }
        entry.steps.emplace_back(step, texture);
    }
    if (texture) return texture;
    // Another step of the same art, scaled by the renderer.
    for (const auto& other : entry.steps)
        if (other.second) return other.second;
    return nullptr;
}

SDL_Texture* SdlSpriteCache::Rasterise(const Sprite& sprite, float scale) {
    ++_rasterisations;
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
        for (auto& [name, entry] : byName)
            for (const auto& step : entry.steps)
                if (step.second) SDL_DestroyTexture(step.second);
    _entries.clear();
    _warned.clear();
}

}  // namespace engine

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

// The pixels of an art file: an SVG drawn at `scale` output pixels per sprite pixel, or a
// PNG as it is (then `bitmap` is set).
SDL_Surface* ReadArt(const std::filesystem::path& file, const Rect& rect, float scale, bool& bitmap) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) return nullptr;
    if (file.extension() == ".png") {
        bitmap = true;
        return IMG_Load_RW(stream, 1);  // closes the stream
    }
    const int width = std::max(1, static_cast<int>(std::lround(rect.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(rect.height * scale)));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    return surface;
}
}  // namespace

std::optional<std::filesystem::path> SdlSpriteCache::FindArt(const Sprite& sprite) {
    auto find = [](const std::string& path) { return Resources::Find(path, {".svg", ".png"}); };
    if (sprite.atlas.empty()) return find(sprite.name);
    if (const SpriteAtlas* atlas = SpriteAtlasRegistry::Find(sprite.atlas); atlas && !atlas->texturePath().empty())
        if (auto found = find(atlas->texturePath() + "/" + sprite.name)) return found;
    if (auto found = find("Sprites/" + sprite.atlas + "/" + sprite.name)) return found;
    return find("Sprites/" + sprite.name);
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
    if (entry.bitmap) return entry.steps.front().second;
    const int step = ScaleStep(scale);
    const auto found =
        std::find_if(entry.steps.begin(), entry.steps.end(), [step](const auto& s) { return s.first == step; });
    SDL_Texture* texture = found != entry.steps.end() ? found->second : nullptr;
    if (found == entry.steps.end()) {
        texture = Load(sprite, StepScale(step), entry);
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

SDL_Texture* SdlSpriteCache::Load(const Sprite& sprite, float scale, Entry& entry) {
    ++_rasterisations;
    const std::string key = Key(sprite);
    const auto file = FindArt(sprite);
    if (!file) {
        WarnOnce(key, "No art for sprite " + key + ": drawing a placeholder");
        return nullptr;
    }
    SDL_Surface* surface = ReadArt(*file, sprite.rect, scale, entry.bitmap);
    if (!surface) {
        WarnOnce(key, "Cannot draw sprite " + key + " from " + file->string() + ": " + SDL_GetError());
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

/*
 * Finds the art of a sprite, turns it into an SDL texture and keeps the result by atlas, name and
 * scale step. Texture rounds the requested scale to a step and calls Load only for a step it has
 * not met; Load finds the file, reads it into a surface and makes the texture from that. Failures
 * are remembered in the same entries, so they cost no further file search until Clear. The entries
 * own the textures, and the table of one-colour areas is keyed by the same pointers, so both are
 * emptied together.
 */
#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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
    // At least one pixel each way, so very thin or much shrunk art still has a surface to be drawn
    // on.
    const int width = std::max(1, static_cast<int>(std::lround(rect.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(rect.height * scale)));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    // Unlike the PNG call above, the SVG loader leaves the stream open.
    SDL_RWclose(stream);
    return surface;
}
}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    // Stays false when the renderer cannot be queried; the areas are then not worked out.
    _keepsUniformAreas = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::optional<std::filesystem::path> SdlSpriteCache::FindArt(const Sprite& sprite) {
    auto find = [](const std::string& path) { return Resources::Find(path, {".svg", ".png"}); };
    if (sprite.atlas.empty()) return find(sprite.name);
    // An atlas that is registered but lacks this file falls through to the folders below.
    if (const SpriteAtlas* atlas = SpriteAtlasRegistry::Find(sprite.atlas); atlas && !atlas->texturePath().empty())
        if (auto found = find(atlas->texturePath() + "/" + sprite.name)) return found;
    if (auto found = find("Sprites/" + sprite.atlas + "/" + sprite.name)) return found;
    return find("Sprites/" + sprite.name);
}

int SdlSpriteCache::ScaleStep(float scale) {
    constexpr float kSmallest = 1e-4f;  // a sprite shrunk to nothing still gets a texture
    // Scale 1.5 is 4.68 steps above 1, so it rounds up to step 5, which rasterises at about 1.54.
    // The small subtraction keeps a scale that lies exactly on a step from slipping into the next
    // one through float error. The lower bound also keeps log2 away from zero, whose infinite
    // result has no int value.
    return static_cast<int>(std::ceil(std::log2(std::max(scale, kSmallest)) * kStepsPerOctave - 1e-4f));
}

float SdlSpriteCache::StepScale(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

SDL_Texture* SdlSpriteCache::Texture(const Sprite& sprite, float scale) {
    ByName& byName = _entries.try_emplace(sprite.atlas).first->second;
    auto it = byName.find(sprite.name);
    if (it == byName.end()) it = byName.emplace(sprite.name, Entry{}).first;
    Entry& entry = it->second;
    if (entry.noArt) return nullptr;
    // The first stored step is never null, because a first load that fails sets noArt instead of
    // storing anything.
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
        // A null texture is stored too: it marks the step as failed, and later calls go straight
        // to the fallback below.
        entry.steps.emplace_back(step, texture);
    }
    if (texture) return texture;
    // Another step of the same art, scaled by the renderer.
    for (const auto& other : entry.steps)
        if (other.second) return other.second;
    return nullptr;
}

std::optional<SdlSpriteCache::UniformArea> SdlSpriteCache::UniformAreaOf(SDL_Surface* surface) {
    // Converted to four bytes a pixel, so that a pixel can be compared as one number; the copy is
    // freed on every return.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    const auto at = [&](int x, int y) {
        Uint32 value = 0;
        // Rows are found by pitch, since a surface may pad them beyond width times four.
        std::memcpy(&value, pixels + static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4, 4);
        return value;
    };
    const Uint32 centre = at(rgba->w / 2, rgba->h / 2);
    // Starts as the centre pixel alone. A 5 by 5 surface of one colour starts at 2 to 3 both ways,
    // is 1 to 4 after one pass and 0 to 5 after two; a third pass moves nothing and ends the loop.
    int x0 = rgba->w / 2, x1 = x0 + 1, y0 = rgba->h / 2, y1 = y0 + 1;  // half-open
    const auto column = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (at(x, y) != centre) return false;
        return true;
    };
    const auto row = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (at(x, y) != centre) return false;
        return true;
    };
    // Grown a side at a time while the new line holds only the centre's colour.
    for (bool grew = true; grew;) {
        grew = false;
        // Each test covers only the current extent of the other axis, so a side that has just
        // moved counts in the tests after it, and the corners are checked as well.
        if (x0 > 0 && column(x0 - 1)) grew = (--x0, true);
        if (x1 < rgba->w && column(x1)) grew = (++x1, true);
        if (y0 > 0 && row(y0 - 1)) grew = (--y0, true);
        if (y1 < rgba->h && row(y1)) grew = (++y1, true);
    }
    // The centre pixel always matches itself, so an area one pixel wide or high is not counted as
    // uniform.
    if (x1 - x0 < 2 || y1 - y0 < 2) return std::nullopt;
    // Read byte by byte, as RGBA32 has the order R, G, B, A in memory on any host, while the
    // number compared above depends on the host's byte order.
    const auto* c = pixels + static_cast<size_t>(rgba->h / 2) * rgba->pitch + static_cast<size_t>(rgba->w / 2) * 4;
    return UniformArea{{x0, y0, x1 - x0, y1 - y0}, {c[0], c[1], c[2], c[3]}};
}

// The pointer leads into the map and holds until Clear; adding other textures does not move it.
const SdlSpriteCache::UniformArea* SdlSpriteCache::Uniform(SDL_Texture* texture) const {
    const auto it = _uniform.find(texture);
    return it == _uniform.end() ? nullptr : &it->second;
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
    // Must run before the surface is freed, and only with a texture, which is the key the area is
    // stored under.
    const std::optional<UniformArea> uniform = texture && _keepsUniformAreas ? UniformAreaOf(surface) : std::nullopt;
    SDL_FreeSurface(surface);
    if (!texture) {
        WarnOnce(key, "Cannot make a texture for sprite " + key + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (uniform) _uniform.emplace(texture, *uniform);
    return texture;
}

void SdlSpriteCache::WarnOnce(const std::string& key, const std::string& text) {
    // The insert succeeds only the first time, so whichever failure comes first for a sprite is
    // the one logged.
    if (_warned.insert(key).second) Log::Warning(text);
}

// Pointers handed out by Texture and Uniform end here. The area table must go with the textures,
// since a new texture could get the address of an old one and inherit its area. Warnings may
// appear again afterwards, while the load count runs on.
void SdlSpriteCache::Clear() {
    for (auto& [atlas, byName] : _entries)
        for (auto& [name, entry] : byName)
            for (const auto& step : entry.steps)
                if (step.second) SDL_DestroyTexture(step.second);
    _entries.clear();
    _warned.clear();
    _uniform.clear();
}

}  // namespace engine

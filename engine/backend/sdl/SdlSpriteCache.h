#pragma once
// Sprite textures rasterised from the SVG files of their atlases, at the size they are
// drawn. The art of sprite "ship_01" of atlas "Playfield" whose texture is "Sprites/Play"
// is the first of "Sprites/Play/ship_01", "Sprites/Playfield/ship_01" and
// "Sprites/ship_01" under the resource root, as .svg or else .png; a sprite of no atlas is
// a whole texture named by its resource path (what mesh textures are).
// Missing or broken art gives no texture and one warning per sprite; the caller draws a
// placeholder.
// A sprite keeps one texture per scale step of 2^(1/8) (about 9 %), rasterised at the top
// of its step: sprites of one art drawn at many sizes at once (shrinking units, a zooming
// camera) rasterise each step once instead of taking turns at re-rasterising every frame.
// PNG art has one size: it is loaded once and scaled by the renderer.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SdlSpriteCache {
public:
    explicit SdlSpriteCache(SDL_Renderer* renderer);
    ~SdlSpriteCache() { Clear(); }
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The sprite's texture for drawing at `scale` output pixels per sprite pixel (it may be
    // up to a step larger), or null when it has no usable art.
    SDL_Texture* Texture(const Sprite& sprite, float scale);
    // The art file of a sprite, when one exists.
    static std::optional<std::filesystem::path> FindArt(const Sprite& sprite);
    void Clear();
    // Art loads so far (SVG rasterisations and PNG reads), failed ones included.
    size_t rasterisations() const { return _rasterisations; }

    // The largest rectangle around a texture's centre whose pixels all have one colour (the
    // inside of a panel), as the texture was rasterised; nothing when there is none. Kept only
    // for SDL's software renderer, which scales a blended texture pixel by pixel but fills a
    // rectangle of one colour fast.
    struct UniformArea {
        SDL_Rect pixels;
        SDL_Color color;
    };
    const UniformArea* Uniform(SDL_Texture* texture) const;
    static std::optional<UniformArea> UniformAreaOf(SDL_Surface* surface);

    // The step of a scale, and the scale a step rasterises at (the step's top).
    static int ScaleStep(float scale);
    static float StepScale(int step);

private:
    struct Entry {
        bool noArt = false;   // no file, or it never drew
        bool bitmap = false;  // PNG art: its one texture serves every scale
        // Per scale step; null where that step's rasterisation failed.
        std::vector<std::pair<int, SDL_Texture*>> steps;
    };
    SDL_Texture* Load(const Sprite& sprite, float scale, Entry& entry);
    void WarnOnce(const std::string& key, const std::string& text);
    static std::string Key(const Sprite& sprite) {
        return sprite.atlas.empty() ? sprite.name : sprite.atlas + "/" + sprite.name;
    }

    SDL_Renderer* _renderer;
    bool _keepsUniformAreas;
    using ByName = std::map<std::string, Entry, std::less<>>;
    // By atlas, then sprite name: a hit builds no key.
    std::map<std::string, ByName, std::less<>> _entries;
    std::set<std::string, std::less<>> _warned;  // "atlas/name" of the sprites without art
    std::map<SDL_Texture*, UniformArea> _uniform;
    size_t _rasterisations = 0;
};

}  // namespace engine

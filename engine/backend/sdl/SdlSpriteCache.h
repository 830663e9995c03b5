#pragma once
// Sprite textures rasterised from the SVG files of their atlases, at the size they are
// drawn. The SVG of sprite "ship_01" of atlas "Playfield" whose texture is "Sprites/Play"
// is the first of "Sprites/Play/ship_01.svg", "Sprites/Playfield/ship_01.svg" and
// "Sprites/ship_01.svg" under the resource root; a sprite of no atlas is a whole texture
// named by its resource path.
// Missing or broken art gives no texture and one warning per sprite; the caller draws a
// placeholder.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SdlSpriteCache {
public:
    explicit SdlSpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlSpriteCache() { Clear(); }
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The sprite's texture at `scale` output pixels per sprite pixel, or null when it has
    // no usable art. Rasterises again only when the scale moved by more than 1 %.
    SDL_Texture* Texture(const Sprite& sprite, float scale);
    // The SVG file of a sprite, when one exists.
    static std::optional<std::filesystem::path> FindSvg(const Sprite& sprite);
    void Clear();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        float scale = 0.0f;
    };
    SDL_Texture* Rasterise(const Sprite& sprite, float scale);
    void WarnOnce(const std::string& key, const std::string& text);
    static std::string Key(const Sprite& sprite) { return sprite.atlas + "/" + sprite.name; }

    SDL_Renderer* _renderer;
    using ByName = std::map<std::string, Entry, std::less<>>;
    // By atlas, then sprite name: a hit builds no key.
    std::map<std::string, ByName, std::less<>> _entries;
    std::set<std::string, std::less<>> _warned;  // "atlas/name" of the sprites without art
};

}  // namespace engine

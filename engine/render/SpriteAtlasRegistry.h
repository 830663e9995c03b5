#pragma once
// The live runtime's sprite atlases by name ("PlayableAtlas", ...), registered when loaded
// and looked up by renderers and game code. With no runtime live none is found, and
// registering one throws std::logic_error.

#include <map>
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteAtlasRegistry {
public:
    // Adds the atlas, replacing one of the same name; returns the stored atlas.
    static const SpriteAtlas& Register(SpriteAtlas atlas);
    // The atlas of that name, or null. Valid until it is replaced or the registry cleared.
    static const SpriteAtlas* Find(std::string_view name);
    // The sprite `spriteName` of atlas `atlasName`, or null when either is unknown.
    static const Sprite* FindSprite(std::string_view atlasName, std::string_view spriteName);
    // Forgets every atlas of the live runtime.
    static void Clear();
};

// One runtime's atlases.
struct SpriteAtlases {
    std::map<std::string, SpriteAtlas, std::less<>> byName;
};

}  // namespace engine

#pragma once
// A sprite atlas: one texture cut into named sprites. Headless runs keep only names and
// rectangles; the desktop backend loads the texture from `texturePath`.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// One sprite: where it sits in its atlas's texture, in pixels from the bottom-left corner.
struct Sprite {
    std::string atlas;
    std::string name;
    Rect rect;
    float pixelsPerUnit = 100.0f;

    // Width and height in world units at scale 1.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    bool operator==(const Sprite&) const = default;
};

class SpriteAtlas {
public:
    // Throws std::invalid_argument for an empty name or a pixels-per-unit that is not positive.
    explicit SpriteAtlas(std::string name, std::string texturePath = {}, float pixelsPerUnit = 100.0f);

    // Reads {"texture": "Sprites/Playable", "pixelsPerUnit": 100,
    //        "sprites": {"ship_01": [x, y, width, height], ...}}; "texture" and
    // "pixelsPerUnit" may be left out. Throws std::invalid_argument naming what is wrong.
    static SpriteAtlas FromJson(std::string name, const nlohmann::json& json);

    const std::string& name() const { return _name; }
    const std::string& texturePath() const { return _texturePath; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }

    // Adds or replaces a sprite. Throws std::invalid_argument for an empty name, a negative
    // corner or a side that is not positive.
    void Add(std::string spriteName, Rect rect);
    // The sprite of that name, or null. Valid while the atlas lives unchanged.
    const Sprite* GetSprite(std::string_view spriteName) const;
    size_t spriteCount() const { return _sprites.size(); }

private:
    std::string _name;
    std::string _texturePath;
    float _pixelsPerUnit;
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace engine

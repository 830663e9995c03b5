/*
 * Builds named sprites for one texture and checks their values on the way in. FromJson checks the
 * shape of the JSON, then hands the values to the constructor and Add, which check the ranges, so
 * atlases built in code and from JSON obey the same rules. A bad entry throws and the half-built
 * atlas is discarded.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::string texturePath, float pixelsPerUnit)
    : _name(std::move(name)), _texturePath(std::move(texturePath)), _pixelsPerUnit(pixelsPerUnit) {
    if (_name.empty()) throw std::invalid_argument("a sprite atlas needs a name");
    // The finite test is needed beside the comparison because NaN <= 0 is false, and because
    // sprite sizes are divided by this value.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f)
        throw std::invalid_argument("sprite atlas " + _name + ": pixelsPerUnit must be positive");
}

void SpriteAtlas::Add(std::string spriteName, Rect rect) {
    if (spriteName.empty()) throw std::invalid_argument("sprite atlas " + _name + ": a sprite needs a name");
    const bool corner = std::isfinite(rect.x) && std::isfinite(rect.y) && rect.x >= 0.0f && rect.y >= 0.0f;
    const bool sides =
        std::isfinite(rect.width) && std::isfinite(rect.height) && rect.width > 0.0f && rect.height > 0.0f;
    if (!corner || !sides)
        throw std::invalid_argument("sprite atlas " + _name + ": sprite " + spriteName + " has an invalid rectangle");
    // The sprite carries the atlas name and scale itself, so a copy can work out its size without
    // the atlas: 200 pixels at 100 per unit make 2 units. The name is copied here because the next
    // line moves it into the key.
    Sprite sprite{_name, spriteName, rect, _pixelsPerUnit};
    _sprites.insert_or_assign(std::move(spriteName), std::move(sprite));
}

// The map's std::less<> compares a string_view with its keys directly, so a lookup builds no
// temporary string.
const Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    const auto it = _sprites.find(spriteName);
    return it == _sprites.end() ? nullptr : &it->second;
}

SpriteAtlas SpriteAtlas::FromJson(std::string name, const nlohmann::json& json) {
    // Built before `name` is moved into the atlas, as the later messages still need it.
    const std::string where = "sprite atlas " + name;
    if (!json.is_object()) throw std::invalid_argument(where + ": expected an object");
    std::string texture;
    if (const auto it = json.find("texture"); it != json.end()) {
        if (!it->is_string()) throw std::invalid_argument(where + ": \"texture\" must be a string");
        texture = it->get<std::string>();
    }
    float pixelsPerUnit = 100.0f;
    if (const auto it = json.find("pixelsPerUnit"); it != json.end()) {
        if (!it->is_number()) throw std::invalid_argument(where + ": \"pixelsPerUnit\" must be a number");
        pixelsPerUnit = it->get<float>();
    }
    SpriteAtlas atlas(std::move(name), std::move(texture), pixelsPerUnit);
    const auto sprites = json.find("sprites");
    // Unlike the two fields above, "sprites" is required; an empty object passes and gives an
    // atlas without sprites.
    if (sprites == json.end() || !sprites->is_object())
        throw std::invalid_argument(where + ": \"sprites\" must be an object");
    for (const auto& [spriteName, value] : sprites->items()) {
        const bool fourNumbers = value.is_array() && value.size() == 4 &&
                                 std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); });
        if (!fourNumbers)
            throw std::invalid_argument(where + ": sprite " + spriteName + " must be [x, y, width, height]");
        atlas.Add(spriteName,
                  {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
    }
    return atlas;
}

}  // namespace engine

/*
 * Defines a UI atlas from its JSON description the first time it is asked for. EnsureUiAtlas
 * returns an atlas already defined under the name, whoever defined it; otherwise it reads the
 * file, has ReadSprites check all of it, and only then defines the atlas. A fault at any step ends
 * in one catch, which logs it and remembers the name, so later calls return null at once.
 */
#include "ui/UiAtlasLoader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiAtlas.h"

namespace og {

namespace {
using Numbers = std::array<float, 4>;

// Integers are accepted as well as fractions and become floats; a list of three or five entries,
// or one holding a string, throws with `what` in the message.
Numbers FourNumbers(const nlohmann::json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 4) throw std::invalid_argument(what + " must be four numbers");
    Numbers out{};
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) throw std::invalid_argument(what + " must be four numbers");
        out[i] = value[i].get<float>();
    }
    return out;
}

// Throws std::invalid_argument (or a JSON error) naming the first fault; defines nothing then.
std::map<std::string, engine::UiSpriteData> ReadSprites(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    // On a JSON value that is not an object, find gives end(), so a top-level array ends in the
    // same error.
    const auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_object()) throw std::invalid_argument("\"sprites\" must be an object");
    std::map<std::string, engine::UiSpriteData> out;
    for (const auto& [name, value] : sprites->items()) {
        const Numbers r = FourNumbers(value, "sprite " + name);
        out[name] = {r[0], r[1], r[2], r[3]};
    }
    if (const auto borders = json.find("borders"); borders != json.end()) {
        if (!borders->is_object()) throw std::invalid_argument("\"borders\" must be an object");
        for (const auto& [name, value] : borders->items()) {
            const auto sprite = out.find(name);
            // Borders only add to sprites read above, so a misspelt name rejects the whole
            // description.
            if (sprite == out.end()) throw std::invalid_argument("border of an unknown sprite " + name);
            const Numbers b = FourNumbers(value, "border of " + name);  // left, bottom, right, top
            // A border of [12, 8, 14, 10] gives left 12, bottom 8, right 14 and top 10.
            sprite->second.borderLeft = b[0];
            sprite->second.borderBottom = b[1];
            sprite->second.borderRight = b[2];
            sprite->second.borderTop = b[3];
        }
    }
    return out;
}
}  // namespace

const engine::UiAtlas* EnsureUiAtlas(std::string_view name) {
    if (const engine::UiAtlas* atlas = engine::UiAtlas::Find(name)) return atlas;
    // Kept until the program ends, so a file that failed once is not tried again in the same run.
    static std::set<std::string, std::less<>> failed;
    if (failed.count(name) > 0) return nullptr;
    const std::string path = "Sprites/" + std::string(name) + ".json";
    try {
        const auto text = engine::Resources::LoadText(path);
        if (!text) throw std::invalid_argument("not found");
        const auto sprites = ReadSprites(*text);
        engine::UiAtlas& atlas = engine::UiAtlas::Define(name);
        for (const auto& [spriteName, data] : sprites) atlas.AddSprite(spriteName, data);
        return &atlas;
    } catch (const std::exception& e) {
        failed.emplace(name);
        engine::Log::Error("The UI atlas " + path + " cannot be used: " + e.what());
        return nullptr;
    }
}

}  // namespace og

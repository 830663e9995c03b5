/*
 * Loads the fixed list of UI atlases from their JSON tables. Load takes each name in turn, and a
 * missing or broken table is logged without stopping the next. Define collects the sprites with
 * their borders first and touches the atlas last.
 */
#include "ui/UiAtlases.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiAtlas.h"

namespace og::UiAtlases {

namespace {
constexpr std::array<const char*, 2> kNames{"Ui", "Icons"};

// Reads every sprite before defining any, so that a broken table changes nothing.
void Define(const std::string& name, const nlohmann::json& table) {
    // One branch is a temporary, so the result is too, a copy of the table's borders when there
    // are some; the const reference keeps it alive to the end of the function.
    const nlohmann::json& borders = table.contains("borders") ? table.at("borders") : nlohmann::json::object();
    // Throws a JSON exception, caught in Load, when the entry is missing or not a number. Three
    // numbers fail at index 3; a fifth is ignored.
    const auto at = [](const nlohmann::json& list, size_t i) { return list.at(i).get<float>(); };
    std::vector<std::pair<std::string, engine::UiSpriteData>> sprites;
    for (const auto& [sprite, rect] : table.at("sprites").items()) {
        engine::UiSpriteData data{at(rect, 0), at(rect, 1), at(rect, 2), at(rect, 3)};
        // Borders are looked up per sprite, so an entry naming no sprite goes unnoticed.
        if (const auto border = borders.find(sprite); border != borders.end()) {
            data.borderLeft = at(*border, 0);
            data.borderBottom = at(*border, 1);
            data.borderRight = at(*border, 2);
            data.borderTop = at(*border, 3);
        }
        sprites.emplace_back(sprite, data);
    }
    engine::UiAtlas& atlas = engine::UiAtlas::Define(name);
    for (auto& [sprite, data] : sprites) atlas.AddSprite(std::move(sprite), data);
}
}  // namespace

void Load() {
    for (const char* name : kNames) {
        const std::string path = std::string("Sprites/") + name;
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Warning("No UI atlas at " + path);
            continue;
        }
        try {
            Define(name, nlohmann::json::parse(*text));
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("The UI atlas " + path + " is broken: " + e.what());
        }
    }
}

}  // namespace og::UiAtlases

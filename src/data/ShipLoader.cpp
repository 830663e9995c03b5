/*
 * Reads a ship record: the shared shop fields first, then an optional colour that replaces the
 * default white.
 */
#include "data/ShipLoader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "util/CommonUtil.h"

namespace og::Res {

void Ship::Load(const JsonValue& obj) {
    ShopItem::Load(obj);
    const auto color = obj.find("color");
    if (color == obj.end() || color->is_null()) return;
    if (!color->is_string())
        throw std::invalid_argument("key \"color\": expected a string, found " + std::string(KindName(KindOf(*color))));
    try {
        _color = CommonUtil::ConvertHexToColor(color->get<std::string>());
    } catch (const std::invalid_argument& e) {
        // Thrown again with the key in front, since the converter is handed only the text and
        // cannot name the field.
        throw std::invalid_argument(std::string("key \"color\": ") + e.what());
    }
}

}  // namespace og::Res

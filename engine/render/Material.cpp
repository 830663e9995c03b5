/*
 * Looks names up without building a std::string, as std::less<> compares views directly; a miss
 * inserts nothing.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view name) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
    const auto it = _colors.find(name);
    return it == _colors.end() ? Color::Clear() : it->second;
}

}  // namespace engine

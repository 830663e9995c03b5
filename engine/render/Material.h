#pragma once
// The values a renderer hands its shader: named floats and colours and the main texture's
// offset. Each renderer has its own, so setting one never changes another renderer.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    void SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }
    // 0 when never set.
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { _colors.insert_or_assign(std::string(name), value); }
    // Clear (all zero) when never set.
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return _floats.contains(name) || _colors.contains(name); }

    // In texture widths and heights; a scrolling background moves it.
    Vec2 mainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(Vec2 offset) { _mainTextureOffset = offset; }

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    Vec2 _mainTextureOffset;
};

}  // namespace engine

#pragma once
// A named UI sprite atlas: one texture and the named rectangles cut from it, each with the
// border that nine-slicing keeps (what the world's SpriteAtlas has no use for). Atlases are
// defined once (by the resource loader or a test) and live for the run.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct UiSpriteData {
    float x = 0, y = 0, width = 0, height = 0;                               // in atlas pixels
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // for slicing
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

class UiAtlas {
public:
    explicit UiAtlas(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    // Replaces a sprite of the same name.
    void AddSprite(std::string name, UiSpriteData data) { _sprites[std::move(name)] = data; }
    // Null when the atlas has no sprite of that name.
    const UiSpriteData* FindSprite(std::string_view name) const;
    size_t spriteCount() const { return _sprites.size(); }

    // The atlas of that name, made empty on first use; the reference stays valid for the run.
    static UiAtlas& Define(std::string_view name);
    // Null when no atlas of that name was defined.
    static const UiAtlas* Find(std::string_view name);

private:
    std::string _name;
    std::map<std::string, UiSpriteData, std::less<>> _sprites;
};

}  // namespace engine

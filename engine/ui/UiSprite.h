#pragma once
// A widget showing one sprite of a UI atlas, whole (simple) or nine-sliced by its border.

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace engine {

class UiAtlas;
struct UiSpriteData;

class UiSprite : public Widget {
public:
    enum class Type { Simple, Sliced };

    const UiAtlas* atlas() const { return _atlas; }
    void SetAtlas(const UiAtlas* atlas) { _atlas = atlas; }
    const std::string& spriteName() const { return _spriteName; }
    // A name the atlas lacks is kept (the sprite draws nothing) and logged as a warning.
    void SetSpriteName(std::string_view name);
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }

    // The atlas entry shown; null without an atlas or with an unknown name.
    const UiSpriteData* spriteData() const;
    // Sets the widget's size to the sprite's size in the atlas.
    void MakePixelPerfect();

    void Fill(DrawList& out, const WidgetDraw& draw) const override;

protected:
    // Vertex colours by row (bottom to top, or left to right when `horizontal` is set); the
    // base fills all four with `tint`. Gradient sprites override it.
    virtual void RowColors(Color tint, std::array<Color, 4>& rows, bool& horizontal) const;

private:
    const UiAtlas* _atlas = nullptr;
    std::string _spriteName;
    Type _type = Type::Simple;
};

}  // namespace engine

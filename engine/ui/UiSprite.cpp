/*
 * Looks the sprite's name up in its atlas and turns the entry found into one draw item. The lookup
 * is made anew on each use, so a fill follows the current atlas and name, and a missing entry
 * leaves the size alone and draws nothing.
 */
#include "engine/ui/UiSprite.h"

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

void UiSprite::SetSpriteName(std::string_view name) {
    _spriteName.assign(name);  // into the buffer it has: a recycled row changes its icon each wrap
    if (_atlas && !_spriteName.empty() && !_atlas->FindSprite(_spriteName))
        Log::Warning("UI atlas " + _atlas->name() + " has no sprite " + _spriteName, this);
}

const UiSpriteData* UiSprite::spriteData() const { return _atlas ? _atlas->FindSprite(_spriteName) : nullptr; }

void UiSprite::MakePixelPerfect() {
    if (const UiSpriteData* data = spriteData()) SetSize({data->width, data->height});
}

void UiSprite::RowColors(Color tint, std::array<Color, 4>& rows, bool& horizontal) const {
    rows = {tint, tint, tint, tint};
    horizontal = false;
}

void UiSprite::Fill(DrawList& out, const WidgetDraw& draw) const {
    const UiSpriteData* data = spriteData();
    if (!data) return;
    DrawItem& item = out.Add();
    Describe(item, draw);
    // Describe must come first: it puts the tint in colors[0], which is passed by value, so
    // RowColors can overwrite the same array.
    RowColors(item.colors[0], item.colors, item.gradientHorizontal);
    item.atlas = _atlas->name();
    item.sprite = _spriteName;
    if (_type == Type::Sliced) item.border = {data->borderLeft, data->borderBottom, data->borderRight, data->borderTop};
}

}  // namespace engine

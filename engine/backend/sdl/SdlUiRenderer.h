#pragma once
// Draws the widget toolkit's draw lists: every enabled UI root, after the play field, in the
// one stacking order clicks follow too (UiStack.h), each widget through its root's UI camera
// and the window's letterbox. Sprites come from the same SVG
// art as the world's (nine-sliced by their border), runtime textures from their pixels,
// text from the backend's font.

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlRuntimeTextures.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiStack.h"

namespace engine {

class SdlFont;
class SdlSpriteCache;

class SdlUiRenderer {
public:
    SdlUiRenderer(SDL_Renderer* renderer, SdlSpriteCache& sprites, SdlFont& font)
        : _renderer(renderer), _sprites(sprites), _font(font), _runtimeTextures(renderer) {}

    // Also frees the uploads of runtime textures that are gone.
    void Draw(const Letterbox& box);
    // Draws one list made by a root whose camera is `list.camera()`.
    void Draw(const DrawList& list, const Letterbox& box);

private:
    struct Frame;
    void DrawSprite(const DrawItem& item, const Frame& frame);
    void DrawSliced(const DrawItem& item, const Frame& frame, SDL_Texture* texture, float spriteWidth,
                    float spriteHeight);
    void DrawText(const DrawItem& item, const Frame& frame);
    std::optional<Color> UniformFill(SDL_Texture* texture, const UvRect& uv, const std::array<Color, 4>& tint) const;
    // The triangles gathered in _vertices and _indices, in one call.
    void DrawGeometry(SDL_Texture* texture);
    void Clip(const DrawItem& item, const Frame& frame);

    SDL_Renderer* _renderer;
    SdlSpriteCache& _sprites;
    SdlFont& _font;
    SdlRuntimeTextures _runtimeTextures;
    Sprite _sprite;  // the item being drawn, as the sprite cache takes it
    DrawList _list;
    // One call's triangles: a sliced sprite's patches, a text and its shadow or outline.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    UiDrawOrder _order;
};

}  // namespace engine

#pragma once
// What the renderer draws each frame: quads and text runs in drawing order (back to front),
// in UI points of their root, with final colours (alpha already multiplied down the tree)
// and the clip rectangle of their panel. Texts and names are views into the widgets and
// stay valid until the widgets change: use them this frame only.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/ui/RectMath.h"

namespace engine {

class Object;
class UiCamera;

enum class DrawKind { Quad, Text };
enum class TextEffect { None, Shadow, Outline };

struct DrawItem {
    DrawKind kind = DrawKind::Quad;
    Rect rect;
    // Vertex colours by row, bottom to top (left to right when gradientHorizontal); four
    // equal colours for a flat tint.
    std::array<Color, 4> colors{};
    bool gradientHorizontal = false;
    bool clipped = false;
    Rect clip;  // in the same space as rect; only when clipped
    int panelDepth = 0;
    int depth = 0;
    const Object* source = nullptr;  // the widget that made it

    // Quads: an atlas sprite (atlas and sprite set), a whole texture (atlas empty), or a
    // runtime texture (runtimeTexture set, both names empty); none of them is a flat quad.
    std::string_view atlas;
    std::string_view sprite;
    RuntimeTextureId runtimeTexture;
    std::array<float, 4> border{};  // sliced sprites: left, bottom, right, top, in atlas pixels

    // Text runs: one line's piece of one colour.
    std::string_view text;
    float fontSize = 0.0f;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 1};
    Vec2 effectDistance{1.0f, 1.0f};
};

class DrawList {
public:
    DrawList() { _items.reserve(1024); }

    // Keeps the capacity, so a list refilled each frame stops allocating.
    void Clear() {
        _items.clear();
        _camera = nullptr;
    }
    DrawItem& Add() { return _items.emplace_back(); }
    const std::vector<DrawItem>& items() const { return _items; }

    // The camera of the root last drawn into the list, for mapping points to pixels.
    const UiCamera* camera() const { return _camera; }
    void SetCamera(const UiCamera* camera) { _camera = camera; }

private:
    std::vector<DrawItem> _items;
    const UiCamera* _camera = nullptr;
};

}  // namespace engine

/*
 * Turns the UI's draw lists into SDL calls, in the order _order hands them over. Each item first
 * sets the clip rectangle, then takes the text path or the sprite path, and its points become
 * output pixels through a Frame built from the list's camera and the letterbox. Sliced sprites and
 * texts share _vertices and _indices, so each must clear, fill and submit them before the next
 * item starts.
 */
#include "engine/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {
constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 0.6f};

Color Scaled(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Corner colours in DrawQuad's order (bottom-left, bottom-right, top-right, top-left)
// from the draw item's rows: bottom to top, or left to right when horizontal.
std::array<Color, 4> CornerColors(const DrawItem& item) {
    const auto& c = item.colors;
    // With a horizontal gradient only the first and last colours count: {A, A, B, B} gives A at
    // both left corners and B at both right ones.
    if (item.gradientHorizontal) return {c[0], c[3], c[3], c[0]};
    return {c[0], c[1], c[2], c[3]};
}
}  // namespace

// Where one root's points land in output pixels.
struct SdlUiRenderer::Frame {
    const UiCamera& camera;
    const Letterbox& box;
    float pixelsPerPoint;

    Vec2 ToOutput(Vec2 point) const { return box.ScreenToOutput(camera.UiToScreen(point)); }
    std::array<Vec2, 4> Corners(const Rect& r) const {
        return {ToOutput({r.x, r.y}), ToOutput({r.xMax(), r.y}), ToOutput({r.xMax(), r.yMax()}),
                ToOutput({r.x, r.yMax()})};
    }
};

void SdlUiRenderer::Draw(const Letterbox& box) {
    _runtimeTextures.Prune();
    _order.Draw(_list, [&](const DrawList& run) { Draw(run, box); });
}

void SdlUiRenderer::Draw(const DrawList& list, const Letterbox& box) {
    if (!list.camera()) return;
    const Frame frame{*list.camera(), box, list.camera()->scale() * box.scale};
    for (const DrawItem& item : list.items()) {
        // The clip rectangle is renderer state that outlives a draw call, so an unclipped item
        // sets it too; otherwise it would inherit the previous item's clip.
        Clip(item, frame);
        if (item.kind == DrawKind::Text)
            DrawText(item, frame);
        else
            DrawSprite(item, frame);
    }
    // Leaves the letterbox as the clip, so that drawing after this list is not confined to its
    // last item's clip.
    const SDL_Rect whole{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                         static_cast<int>(box.height)};
    SDL_RenderSetClipRect(_renderer, &whole);
}

void SdlUiRenderer::Clip(const DrawItem& item, const Frame& frame) {
    const Letterbox& box = frame.box;
    SDL_Rect rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                  static_cast<int>(box.height)};
    if (item.clipped) {
        const Vec2 topLeft = frame.ToOutput({item.clip.x, item.clip.yMax()});
        const Vec2 bottomRight = frame.ToOutput({item.clip.xMax(), item.clip.y});
        const SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                            static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                            static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
        SDL_Rect both{};
        // A clip wholly outside the letterbox becomes an empty rectangle. A null pointer would not
        // do: SDL takes it as clipping switched off.
        if (!SDL_IntersectRect(&rect, &clip, &both)) both = {0, 0, 0, 0};
        rect = both;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlUiRenderer::DrawSprite(const DrawItem& item, const Frame& frame) {
    if (item.runtimeTexture) {
        // A runtime texture takes precedence over a sprite name, and when no texture comes back
        // for it the item draws nothing, not even the placeholder.
        if (SDL_Texture* texture = _runtimeTextures.Texture(item.runtimeTexture))
            DrawQuad(_renderer, texture, frame.Corners(item.rect), CornerColors(item), {});
        return;
    }
    if (item.sprite.empty()) {
        DrawQuad(_renderer, nullptr, frame.Corners(item.rect), CornerColors(item), {});
        return;
    }
    // The member keeps the names' buffers between items and frames.
    Sprite& sprite = _sprite;
    sprite.atlas.assign(item.atlas);
    sprite.name.assign(item.sprite);
    // Falls back to the item's own size, which stays in force when the atlas or the sprite in it
    // is not found.
    sprite.rect = {0, 0, item.rect.width, item.rect.height};
    sprite.pixelsPerUnit = 1.0f;
    const UiAtlas* atlas = item.atlas.empty() ? nullptr : UiAtlas::Find(item.atlas);
    const UiSpriteData* data = atlas ? atlas->FindSprite(item.sprite) : nullptr;
    if (data) sprite.rect = {data->x, data->y, data->width, data->height};
    const bool sliced = std::any_of(item.border.begin(), item.border.end(), [](float b) { return b > 0; });
    // Sliced sprites keep their border at its size in points; whole ones fill their rectangle.
    const float scale = sliced || sprite.rect.width <= 0
                            ? frame.pixelsPerPoint
                            : frame.pixelsPerPoint * std::max(item.rect.width / sprite.rect.width,
                                                              item.rect.height / std::max(sprite.rect.height, 1.0f));
    // For whole sprites the larger ratio wins, so neither side is rasterised too small: 64x32 art
    // in a 128x32 rectangle at 2 pixels per point asks for max(2, 1) * 2 = 4.
    SDL_Texture* texture = _sprites.Texture(sprite, scale);
    if (!texture) {
        const Color a = Scaled(kPlaceholder, item.colors[0].a);
        DrawQuad(_renderer, nullptr, frame.Corners(item.rect), {a, a, a, a}, {});
        return;
    }
    if (sliced)
        DrawSliced(item, frame, texture, sprite.rect.width, sprite.rect.height);
    else
        DrawQuad(_renderer, texture, frame.Corners(item.rect), CornerColors(item), {});
}

void SdlUiRenderer::DrawSliced(const DrawItem& item, const Frame& frame, SDL_Texture* texture, float spriteWidth,
                               float spriteHeight) {
    const Rect& r = item.rect;
    // Borders in points (one atlas pixel is one point), never more than half the rectangle.
    const float left = std::min(item.border[0], r.width * 0.5f);
    const float bottom = std::min(item.border[1], r.height * 0.5f);
    const float right = std::min(item.border[2], r.width * 0.5f);
    const float top = std::min(item.border[3], r.height * 0.5f);
    // A border of 12 cuts a 100-wide rectangle at 0, 12, 88 and 100. In a 20-wide one both sides
    // shrink to 10, and the middle column, left without width, is skipped below.
    const std::array<float, 4> xs{r.x, r.x + left, r.xMax() - right, r.xMax()};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the full border, not the shortened one, so a cramped corner squeezes its
    // art instead of cropping it. Art 48 wide with borders of 12 is cut at 0, 0.25, 0.75 and 1.
    const std::array<float, 4> us{0.0f, item.border[0] / spriteWidth, 1.0f - item.border[2] / spriteWidth, 1.0f};
    // v runs down the texture: the rectangle's bottom row is the texture's last.
    const std::array<float, 4> vs{1.0f, 1.0f - item.border[1] / spriteHeight, item.border[3] / spriteHeight, 0.0f};
    const std::array<Color, 4> corners = CornerColors(item);
    // A gradient spans the whole rectangle, not each patch.
    auto colorAt = [&](float x, float y) {
        const float s = r.width > 0 ? (x - r.x) / r.width : 0.0f;
        const float t = r.height > 0 ? (y - r.y) / r.height : 0.0f;
        // Blends along the bottom and top edges by s, then between them by t. With alpha 0 at the
        // bottom and 1 at the top of a 100-high rectangle, a cut at 12 gets 0.12.
        return Mix(Mix(corners[0], corners[1], s), Mix(corners[3], corners[2], s), t);
    };
    _vertices.clear();
    _indices.clear();
    std::optional<std::pair<Rect, Color>> filled;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col) {
            const Rect patch{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (patch.width <= 0 || patch.height <= 0) continue;
            const std::array<Color, 4> colors{colorAt(patch.x, patch.y), colorAt(patch.xMax(), patch.y),
                                              colorAt(patch.xMax(), patch.yMax()), colorAt(patch.x, patch.yMax())};
            const UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            // Only the middle patch may leave the textured batch; it is put aside as a flat
            // rectangle because one geometry call draws with one texture.
            if (row == 1 && col == 1)
                if (const auto fill = UniformFill(texture, uv, colors)) {
                    filled.emplace(patch, *fill);
                    continue;
                }
            AppendQuad(_vertices, _indices, true, frame.Corners(patch), colors, uv);
        }
    DrawGeometry(texture);
    // The patches do not overlap: drawing the filled one after the others changes no pixel.
    if (filled) {
        const Color c = filled->second;
        DrawQuad(_renderer, nullptr, frame.Corners(filled->first), {c, c, c, c}, {});
    }
}

// The colour a part of the texture shows when all its pixels (and their neighbours, which a
// filter may reach) have one colour and the tint is one colour too; the tint times that colour.
std::optional<Color> SdlUiRenderer::UniformFill(SDL_Texture* texture, const UvRect& uv,
                                                const std::array<Color, 4>& tint) const {
    const SdlSpriteCache::UniformArea* area = _sprites.Uniform(texture);
    if (!area || std::any_of(tint.begin(), tint.end(), [&](const Color& c) { return c != tint[0]; })) return {};
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return {};
    // The part's bounds in texels, widened by one on each side for the filter: u from 0.25 to 0.75
    // of a 96-wide texture gives 23 to 73.
    const auto x0 = static_cast<int>(std::floor(uv.uMin * static_cast<float>(w))) - 1;
    const auto x1 = static_cast<int>(std::ceil(uv.uMax * static_cast<float>(w))) + 1;
    const auto y0 = static_cast<int>(std::floor(uv.vMin * static_cast<float>(h))) - 1;
    const auto y1 = static_cast<int>(std::ceil(uv.vMax * static_cast<float>(h))) + 1;
    const SDL_Rect& a = area->pixels;
    // The upper bounds are exclusive: for that range, an area from 20 with width 60 contains it,
    // while one ending at 72 does not.
    if (x0 < a.x || y0 < a.y || x1 > a.x + a.w || y1 > a.y + a.h) return {};
    const SDL_Color& t = area->color;
    const Color& c = tint[0];
    return Color{c.r * t.r / 255.0f, c.g * t.g / 255.0f, c.b * t.b / 255.0f, c.a * t.a / 255.0f};
}

void SdlUiRenderer::DrawGeometry(SDL_Texture* texture) {
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void SdlUiRenderer::DrawText(const DrawItem& item, const Frame& frame) {
    // Rendered at its size in output pixels, so the texture's width and height serve below as the
    // quad's, unscaled.
    const SdlFont::Line& line = _font.Render(item.text, item.fontSize * frame.pixelsPerPoint);
    if (!line.texture) return;
    const Vec2 topLeft = frame.ToOutput({item.rect.x, item.rect.yMax()});
    // The line's box is its line height; the glyphs sit centred in it.
    const float lineHeight = item.rect.height * frame.pixelsPerPoint;
    const float w = static_cast<float>(line.width);
    const float h = static_cast<float>(line.height);
    auto quadAt = [&](float dx, float dy) {
        const float x = topLeft.x + dx;
        // A 30-pixel texture in a 40-pixel line starts 5 pixels down; one of 50 starts 5 above the
        // box and sticks out evenly.
        const float y = topLeft.y + (lineHeight - h) * 0.5f + dy;
        return std::array<Vec2, 4>{Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}, Vec2{x, y}};
    };
    const Color e = item.effectColor;
    const float dx = item.effectDistance.x * frame.pixelsPerPoint;
    const float dy = item.effectDistance.y * frame.pixelsPerPoint;
    // The shadow or outline copies first, then the text over them: one call.
    _vertices.clear();
    _indices.clear();
    const auto copyAt = [&](float ox, float oy) {
        AppendQuad(_vertices, _indices, true, quadAt(ox, oy), {e, e, e, e}, {});
    };
    if (item.effect == TextEffect::Shadow) {
        copyAt(dx, dy);
    } else if (item.effect == TextEffect::Outline) {
        // Four diagonal copies, one per sign pair: a distance of 1 by 1 at 2 pixels per point puts
        // them at (2, 2), (-2, 2), (2, -2) and (-2, -2).
        for (const auto& [ox, oy] : {std::pair{dx, dy}, std::pair{-dx, dy}, std::pair{dx, -dy}, std::pair{-dx, -dy}})
            copyAt(ox, oy);
    }
    // Triangles draw in index order, so adding the text last keeps it on top; the copies share its
    // texture, which lets one call draw them all.
    AppendQuad(_vertices, _indices, true, quadAt(0, 0), CornerColors(item), {});
    DrawGeometry(line.texture);
}

}  // namespace engine

/*
 * Gathers sprites into a run and draws it with one call for the art and one for the light. Begin
 * decides whether a sprite may join the run and flushes first if not, so it must come before the
 * AddArt and AddLight calls of that sprite. The last run stays undrawn until Flush is called.
 */
#include "engine/backend/sdl/SdlSpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SdlSpriteBatch::Begin(SDL_Texture* texture, std::initializer_list<std::array<Vec2, 4>> footprint) {
    // Inside out, so the first point sets all four sides.
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& quad : footprint)
        for (const Vec2& p : quad)
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
    // Whole pixels and one more round: every pixel a triangle's edge touches is inside.
    box = {std::floor(box.left) - 1, std::floor(box.top) - 1, std::ceil(box.right) + 1, std::ceil(box.bottom) + 1};
    // A side from 10.2 to 19.5 became 9 to 21; a neighbour whose box starts at 21 only touches it
    // and may still join.
    const bool joins = texture == _texture && _boxes.size() < kMaxRun &&
                       std::none_of(_boxes.begin(), _boxes.end(), [&](const Box& b) { return b.Overlaps(box); });
    if (!joins) {
        Flush();
        _texture = texture;
    }
    _boxes.push_back(box);
}

void SdlSpriteBatch::AddArt(const std::array<Vec2, 4>& corners, Color color, UvRect uv) {
    AppendQuad(_artVertices, _artIndices, true, corners, {color, color, color, color}, uv);
}

void SdlSpriteBatch::AddLight(const std::array<Vec2, 4>& corners, Color color, UvRect uv) {
    AppendQuad(_lightVertices, _lightIndices, true, corners, {color, color, color, color}, uv);
}

void SdlSpriteBatch::Flush() {
    if (!_artIndices.empty())
        SDL_RenderGeometry(_renderer, _texture, _artVertices.data(), static_cast<int>(_artVertices.size()),
                           _artIndices.data(), static_cast<int>(_artIndices.size()));
    // Blend mode belongs to the texture, not to the draw call, so it is put back for the art of
    // later runs.
    if (!_lightIndices.empty()) {
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(_renderer, _texture, _lightVertices.data(), static_cast<int>(_lightVertices.size()),
                           _lightIndices.data(), static_cast<int>(_lightIndices.size()));
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    }
    // Clearing keeps the vectors' capacity, so later runs reuse the memory.
    _texture = nullptr;
    _boxes.clear();
    _artVertices.clear();
    _artIndices.clear();
    _lightVertices.clear();
    _lightIndices.clear();
}

}  // namespace engine

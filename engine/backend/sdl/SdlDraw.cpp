#include "engine/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SDL_Color ToSdlColor(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
              const std::array<Color, 4>& colors, UvRect uv) {
    const std::array<SDL_FPoint, 4> uvs{
        {{uv.uMin, uv.vMax}, {uv.uMax, uv.vMax}, {uv.uMax, uv.vMin}, {uv.uMin, uv.vMin}}};
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, ToSdlColor(colors[i]), uvs[i]};
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices.data(), 4, kIndices.data(), 6);
}

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color, bool flipX,
              bool flipY) {
    UvRect uv;
    if (flipX) std::swap(uv.uMin, uv.uMax);
    if (flipY) std::swap(uv.vMin, uv.vMax);
    DrawQuad(renderer, texture, corners, {color, color, color, color}, uv);
}

void FillRect(SDL_Renderer* renderer, float x, float y, float width, float height, Color color) {
    const SDL_Color c = ToSdlColor(color);
    const SDL_FRect rect{x, y, width, height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

}  // namespace engine

/*
 * Turns quads and rectangles into SDL draw calls. The quad functions build four vertices, have
 * them split into triangles, and either draw them at once or append them to lists for a later
 * batch. The split depends on the shape and on how the texture lies on it, so vertex and index
 * counts vary and must be read from the result.
 */
#include "engine/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Clamped, so never negative: adding a half and truncating rounds.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The tolerance serves both pixel positions and texture coordinates, absorbing rounding from
// earlier transforms.
bool Same(float a, float b) { return std::abs(a - b) < 1e-3f; }

// How the first side of corners making an axis-aligned rectangle runs; None for any other quad.
enum class FirstSide { None, Level, Upright };
// Corners (0,10), (20,10), (20,0), (0,0) start with a level side; starting the same loop at
// (20,10) gives an upright one.
FirstSide RectangleSide(const std::array<SDL_Vertex, 4>& c) {
    auto p = [&](size_t i) { return c[i].position; };
    if (Same(p(0).y, p(1).y) && Same(p(2).y, p(3).y) && Same(p(1).x, p(2).x) && Same(p(3).x, p(0).x))
        return FirstSide::Level;
    if (Same(p(0).x, p(1).x) && Same(p(2).x, p(3).x) && Same(p(1).y, p(2).y) && Same(p(3).y, p(0).y))
        return FirstSide::Upright;
    return FirstSide::None;
}

// Whether the texture is turned a quarter on a rectangle: along its level sides v changes,
// or u along its upright ones. A rectangle copy can only flip it.
bool TextureTurned(const std::array<SDL_Vertex, 4>& c, FirstSide side) {
    // The index of the corner where a level side starts; the upright side starts at the other of 0
    // and 1, so index + 1 never passes 2.
    const size_t level = side == FirstSide::Level ? 0 : 1;
    const size_t upright = 1 - level;
    auto t = [&](size_t i) { return c[i].tex_coord; };
    return !Same(t(level).y, t(level + 1).y) || !Same(t(upright).x, t(upright + 1).x);
}

// The operands widen to int, so the sum cannot overflow; adding 2 rounds to nearest: 255, 255, 0,
// 0 gives 128.
Uint8 Mean(Uint8 a, Uint8 b, Uint8 c, Uint8 d) { return static_cast<Uint8>((a + b + c + d + 2) / 4); }
}  // namespace

SDL_Color ToSdlColor(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

QuadTriangles TriangulateQuad(const std::array<SDL_Vertex, 4>& corners, bool textured, int first) {
    // In the two-triangle case the fifth vertex and the last six indices stay unset, so callers
    // must stop at the counts.
    QuadTriangles out;
    std::copy(corners.begin(), corners.end(), out.vertices.begin());
    const FirstSide side = textured ? RectangleSide(corners) : FirstSide::None;
    if (side == FirstSide::None || !TextureTurned(corners, side)) {
        static constexpr std::array<int, 6> kTwo{0, 1, 2, 0, 2, 3};
        // With first = 8 the indices are 8, 9, 10, 8, 10, 11.
        for (size_t i = 0; i < kTwo.size(); ++i) out.indices[i] = first + kTwo[i];
        return out;
    }
    const auto& c = corners;
    // The centre takes the mean of position, colour and texture coordinates, which on a rectangle
    // with evenly running coordinates keeps the texture where it was.
    out.vertices[4] = {{(c[0].position.x + c[1].position.x + c[2].position.x + c[3].position.x) / 4,
                        (c[0].position.y + c[1].position.y + c[2].position.y + c[3].position.y) / 4},
                       {Mean(c[0].color.r, c[1].color.r, c[2].color.r, c[3].color.r),
                        Mean(c[0].color.g, c[1].color.g, c[2].color.g, c[3].color.g),
                        Mean(c[0].color.b, c[1].color.b, c[2].color.b, c[3].color.b),
                        Mean(c[0].color.a, c[1].color.a, c[2].color.a, c[3].color.a)},
                       {(c[0].tex_coord.x + c[1].tex_coord.x + c[2].tex_coord.x + c[3].tex_coord.x) / 4,
                        (c[0].tex_coord.y + c[1].tex_coord.y + c[2].tex_coord.y + c[3].tex_coord.y) / 4}};
    // A fan: each triangle joins the centre, vertex 4, to one side of the quad.
    static constexpr std::array<int, 12> kFour{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    for (size_t i = 0; i < kFour.size(); ++i) out.indices[i] = first + kFour[i];
    out.vertexCount = 5;
    out.indexCount = 12;
    return out;
}

namespace {
std::array<SDL_Vertex, 4> QuadVertices(const std::array<Vec2, 4>& corners, const std::array<Color, 4>& colors,
                                       UvRect uv) {
    // Corners start at the bottom-left while v grows downwards, so the first two take vMax.
    const std::array<SDL_FPoint, 4> uvs{
        {{uv.uMin, uv.vMax}, {uv.uMax, uv.vMax}, {uv.uMax, uv.vMin}, {uv.uMin, uv.vMin}}};
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, ToSdlColor(colors[i]), uvs[i]};
    return vertices;
}
}  // namespace

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
              const std::array<Color, 4>& colors, UvRect uv) {
    const QuadTriangles quad = TriangulateQuad(QuadVertices(corners, colors, uv), texture != nullptr);
    // No blend mode is set here: a textured quad uses the texture's, an untextured one the
    // renderer's current draw mode.
    SDL_RenderGeometry(renderer, texture, quad.vertices.data(), quad.vertexCount, quad.indices.data(), quad.indexCount);
}

void AppendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, bool textured,
                const std::array<Vec2, 4>& corners, const std::array<Color, 4>& colors, UvRect uv) {
    // The base index is the vertex count before this quad goes in. After a four-vertex and a
    // five-vertex quad the next starts at 9, so a fixed step of four would point at wrong
    // vertices.
    const QuadTriangles quad =
        TriangulateQuad(QuadVertices(corners, colors, uv), textured, static_cast<int>(vertices.size()));
    vertices.insert(vertices.end(), quad.vertices.begin(), quad.vertices.begin() + quad.vertexCount);
    indices.insert(indices.end(), quad.indices.begin(), quad.indices.begin() + quad.indexCount);
}

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color, bool flipX,
              bool flipY) {
    UvRect uv;
    // Swapping the ends makes u run from 1 to 0, which mirrors the picture while the corners stay
    // put.
    if (flipX) std::swap(uv.uMin, uv.uMax);
    if (flipY) std::swap(uv.vMin, uv.vMax);
    DrawQuad(renderer, texture, corners, {color, color, color, color}, uv);
}

void FillRect(SDL_Renderer* renderer, float x, float y, float width, float height, Color color) {
    const SDL_Color c = ToSdlColor(color);
    const SDL_FRect rect{x, y, width, height};
    // The blend mode and draw colour stay set on the renderer afterwards, so later drawing must
    // set its own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

}  // namespace engine

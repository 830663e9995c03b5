#pragma once
// Small drawing helpers over SDL_RenderGeometry shared by the backend's renderers.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

SDL_Color ToSdlColor(Color color);

// A quad with corners in output pixels, counter-clockwise from the bottom-left as the
// picture is seen. With a texture, uv (0, 0) is the texture's top-left; flips mirror it.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color,
              bool flipX = false, bool flipY = false);

// Texture coordinates of a quad's top-left (min) and bottom-right (max) corners.
struct UvRect {
    float uMin = 0.0f, vMin = 0.0f, uMax = 1.0f, vMax = 1.0f;
};

// The general form: one colour per corner (same order as the corners) and a part of the texture.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
              const std::array<Color, 4>& colors, UvRect uv);

// The same quad's triangles appended to lists that one draw call takes whole.
void AppendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, bool textured,
                const std::array<Vec2, 4>& corners, const std::array<Color, 4>& colors, UvRect uv);

// The triangles of a quad whose corners go around it (either way). Split along the first
// corner's diagonal, except where SDL's software renderer would take the two triangles for
// a rectangle copy, which can flip a texture but not turn it: a textured rectangle whose
// texture is turned a quarter gets four triangles around its centre, the same picture.
// Indices count from `first`.
struct QuadTriangles {
    std::array<SDL_Vertex, 5> vertices;
    std::array<int, 12> indices;
    int vertexCount = 4;
    int indexCount = 6;
};
QuadTriangles TriangulateQuad(const std::array<SDL_Vertex, 4>& corners, bool textured, int first = 0);

// An axis-aligned filled rectangle in output pixels.
void FillRect(SDL_Renderer* renderer, float x, float y, float width, float height, Color color);

}  // namespace engine

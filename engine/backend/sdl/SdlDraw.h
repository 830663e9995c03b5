#pragma once
// Small drawing helpers over SDL_RenderGeometry shared by the backend's renderers.

#include <SDL.h>

#include <array>

#include "engine/core/Math.h"

namespace engine {

SDL_Color ToSdlColor(Color color);

// A quad with corners in output pixels, counter-clockwise from the bottom-left as the
// picture is seen. With a texture, uv (0, 0) is the texture's top-left; flips mirror it.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color,
              bool flipX = false, bool flipY = false);

// An axis-aligned filled rectangle in output pixels.
void FillRect(SDL_Renderer* renderer, float x, float y, float width, float height, Color color);

}  // namespace engine

#pragma once
// Sprites one after another in drawing order, of one texture and each clear of the others,
// drawn in two calls: all their art, then all that is added over it (glows, rim flashes).
// Every pixel still meets the same draws in the same order, as no two of them share one;
// the driver gets two draw calls and one blend switch a run instead of those of each sprite.

#include <SDL.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/core/Math.h"

namespace engine {

class SdlSpriteBatch {
public:
    explicit SdlSpriteBatch(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Starts a sprite of `texture` whose parts all lie within the quads `footprint`: it
    // joins the run when it has the run's texture and overlaps none of its sprites; else the
    // run is drawn first and a new one starts with it.
    void Begin(SDL_Texture* texture, std::initializer_list<std::array<Vec2, 4>> footprint);
    // Parts of the sprite begun last: its art, blended, and what is added over it.
    void AddArt(const std::array<Vec2, 4>& corners, Color color, UvRect uv);
    void AddLight(const std::array<Vec2, 4>& corners, Color color, UvRect uv);
    // Draws the run. Anything else drawn between sprites comes after this.
    void Flush();

private:
    struct Box {
        float left, top, right, bottom;
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    // Long runs of sprites checked against each other cost more than the calls they save.
    static constexpr size_t kMaxRun = 256;

    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::vector<Box> _boxes;
    std::vector<SDL_Vertex> _artVertices;
    std::vector<int> _artIndices;
    std::vector<SDL_Vertex> _lightVertices;
    std::vector<int> _lightIndices;
};

}  // namespace engine

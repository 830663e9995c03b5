/*
 * Draws the queued debug lines through the main camera, then ages them and drops the expired ones.
 */
#include "engine/backend/sdl/SdlDebugDraw.h"

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

void SdlDebugDraw::Break() { Log::Warning("Debug break requested"); }

void SdlDebugDraw::Draw(SDL_Renderer* renderer, const Letterbox& box, float seconds) {
    if (const Camera* camera = Camera::main()) {
        const WorldView view(*camera, box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Live& live : _lines) {
            const SDL_Color c = ToSdlColor(live.line.color);
            const Vec2 a = view.ToOutput(live.line.start);
            const Vec2 b = view.ToOutput(live.line.end);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
        }
    }
    // Ageing follows drawing, so a line of zero duration is seen once and then goes. It also runs
    // without a main camera; otherwise lines would pile up until one appeared.
    for (Live& live : _lines) live.left -= seconds;
    std::erase_if(_lines, [](const Live& live) { return live.left <= 0.0f; });
}

}  // namespace engine

/*
 * Drawing helpers and event tests shared by screens laid over the game. DrawButton fills its
 * rectangle and centres the label through DrawCentredText, which relies on the font's line cache.
 */
#include "engine/backend/sdl/SdlOverlayDraw.h"

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFont.h"

namespace engine {

namespace {
constexpr float kButtonTextShare = 0.6f;  // of the button's height
}  // namespace

void DrawCentredText(SdlFont& font, std::string_view text, float size, float x, float y, Color color) {
    // Rendering first gives the real pixel size to centre by; Draw then finds the same line in the
    // cache. Empty text yields a zero-sized line and draws nothing.
    const SdlFont::Line& line = font.Render(text, size);
    font.Draw(text, size, x - static_cast<float>(line.width) * 0.5f, y - static_cast<float>(line.height) * 0.5f, color);
}

void DrawButton(SDL_Renderer* renderer, SdlFont& font, const SDL_FRect& rect, std::string_view label, Color fill,
                Color text) {
    FillRect(renderer, rect.x, rect.y, rect.w, rect.h, fill);
    DrawCentredText(font, label, rect.h * kButtonTextShare, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f, text);
}

bool IsPress(const SDL_Event& event) { return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN; }

bool IsBackKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN &&
           (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK);
}

// Releases are let through, so a press begun before the screen opened can still end in the game.
bool KeptFromGameWhileModal(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace engine

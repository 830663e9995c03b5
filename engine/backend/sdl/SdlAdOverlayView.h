#pragma once
// Shows the full-screen ad overlay over everything while it is visible: a dark cover,
// "Advertisement", the seconds left and, once allowed, a close button the player clicks,
// taps, or answers with the back key. The overlay keeps presses and moves to itself.

#include <SDL.h>

#include "engine/backend/sdl/Letterbox.h"

namespace engine {

class AdOverlay;
class SdlFont;

class SdlAdOverlayView {
public:
    // The close button's rectangle in output pixels: the top-right corner of the picture.
    static SDL_FRect CloseButton(const Letterbox& box);

    void Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box, const AdOverlay& overlay) const;
    // True when the event belongs to the visible overlay (and must not reach the game); a
    // press on the close button or the back key asks the overlay to close. `pointer` is
    // the event's position in output pixels, when it has one.
    bool Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box, AdOverlay& overlay) const;
};

}  // namespace engine

#pragma once
// Shows the game-services sign-in prompt while it waits for the player: a dark cover, a
// panel with the question and the buttons to accept or decline, in the words of ServiceTexts.
// The back key declines. While the prompt shows it keeps presses and moves to itself.

#include <SDL.h>

#include "engine/backend/sdl/Letterbox.h"

namespace engine {

class SdlFont;

class SdlSignInView {
public:
    // The rectangles in output pixels: the panel in the picture's middle, the two buttons
    // side by side along its foot.
    static SDL_FRect Panel(const Letterbox& box);
    static SDL_FRect AcceptButton(const Letterbox& box);
    static SDL_FRect DeclineButton(const Letterbox& box);

    // Draws nothing unless the prompt waits.
    void Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box) const;
    // True when the event belongs to the waiting prompt (and must not reach the game); a
    // press on a button or the back key answers it.
    bool Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box) const;
};

}  // namespace engine

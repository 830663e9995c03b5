#pragma once
// What the layers drawn over the game share: centred text, a labelled button, and which
// events a modal layer keeps from the game.

#include <SDL.h>

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SdlFont;

// The colours of the layers over the game.
struct OverlayPalette {
    static constexpr Color kCover{0.02f, 0.02f, 0.05f, 0.94f};  // hides the game behind a modal layer
    static constexpr Color kText{1, 1, 1, 1};
    static constexpr Color kButton{0.85f, 0.85f, 0.9f, 1.0f};
    static constexpr Color kButtonText{0.05f, 0.05f, 0.1f, 1.0f};
};

// Draws a line of text centred on (x, y) output pixels.
void DrawCentredText(SdlFont& font, std::string_view text, float size, float x, float y, Color color);
// A filled rectangle with its label centred, sized to the rectangle's height.
void DrawButton(SDL_Renderer* renderer, SdlFont& font, const SDL_FRect& rect, std::string_view label,
                Color fill = OverlayPalette::kButton, Color text = OverlayPalette::kButtonText);

// A mouse button or a finger going down.
bool IsPress(const SDL_Event& event);
// Escape or the back key going down.
bool IsBackKey(const SDL_Event& event);
// True for the presses and moves a modal layer keeps to itself; releases go on, so nothing
// the game holds stays held.
bool KeptFromGameWhileModal(const SDL_Event& event);

}  // namespace engine

#pragma once
// Shows the loaded banner as a strip across the picture's bottom or top edge, over the UI.
// The strip has a phone banner's 320 × 50 shape stretched to the picture's width, but never
// takes more than a tenth of the picture's height (a wide window would otherwise lose a
// third of the game to it). A press on the strip stays with the banner and does nothing:
// the simulated network has no page to open. Everything else goes on to the game.

#include <SDL.h>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/services/MobileAds.h"

namespace engine {

class SdlFont;

class SdlBannerView {
public:
    static constexpr float kShapeWidth = 320.0f;
    static constexpr float kShapeHeight = 50.0f;
    static constexpr float kMostOfHeight = 0.1f;

    // The strip's rectangle in output pixels.
    static SDL_FRect Strip(const Letterbox& box, AdPosition position);

    // Draws nothing without a banner.
    void Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box, const BannerView* banner) const;
    // True when the event is a press on the banner's strip (and must not reach the game).
    bool Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box,
                const BannerView* banner) const;
};

}  // namespace engine

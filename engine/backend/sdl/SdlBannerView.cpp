/*
 * Places, paints and hit-tests the ad strip, with no state of its own: the caller passes the
 * banner and the letterbox each time. Drawing and press handling both take their rectangle from
 * the same function, so the area that swallows a press is the area the player sees.
 */
#include "engine/backend/sdl/SdlBannerView.h"

#include <algorithm>
#include <string>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlOverlayDraw.h"

namespace engine {

namespace {
constexpr Color kPanel{0.93f, 0.93f, 0.96f, 1.0f};
constexpr Color kEdge{0.55f, 0.55f, 0.62f, 1.0f};
constexpr float kEdgeShare = 0.04f;  // of the strip's height, on the side facing the game
constexpr float kTextShare = 0.45f;
}  // namespace

SDL_FRect SdlBannerView::Strip(const Letterbox& box, AdPosition position) {
    // The smaller height wins: a 1600 × 900 picture gives min(250, 90) = 90, a 720 × 1280 one
    // min(112.5, 128) = 112.5.
    const float h = std::min(box.width * kShapeHeight / kShapeWidth, box.height * kMostOfHeight);
    const float y = position == AdPosition::Top ? box.y : box.y + box.height - h;
    return {box.x, y, box.width, h};
}

void SdlBannerView::Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box, const BannerView* banner) const {
    if (!banner) return;
    const SDL_FRect strip = Strip(box, banner->position());
    FillRect(renderer, strip.x, strip.y, strip.w, strip.h, kPanel);
    // At least one pixel, so strips lower than 25 pixels still show the line.
    const float edge = std::max(1.0f, strip.h * kEdgeShare);
    const float edgeY = banner->position() == AdPosition::Top ? strip.y + strip.h - edge : strip.y;
    FillRect(renderer, strip.x, edgeY, strip.w, edge, kEdge);
    DrawCentredText(font, "Ad: " + banner->kind(), strip.h * kTextShare, strip.x + strip.w * 0.5f,
                    strip.y + strip.h * 0.5f, OverlayPalette::kButtonText);
}

bool SdlBannerView::Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box,
                           const BannerView* banner) const {
    if (!banner || !IsPress(event) || !pointer) return false;
    const SDL_FRect strip = Strip(box, banner->position());
    return SDL_PointInFRect(pointer, &strip);
}

}  // namespace engine

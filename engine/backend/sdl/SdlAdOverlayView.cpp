/*
 * Draws the ad in layers, cover first and close button last, and handles events against the same
 * CloseButton rectangle, so the clickable area matches the drawn one. An invisible overlay draws
 * nothing and lets events through.
 */
#include "engine/backend/sdl/SdlAdOverlayView.h"

#include <string>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlOverlayDraw.h"
#include "engine/services/AdOverlay.h"

namespace engine {

SDL_FRect SdlAdOverlayView::CloseButton(const Letterbox& box) {
    const float w = box.width * 0.22f;
    const float h = box.height * 0.05f;
    // In a 540x960 picture at the origin the button is 118.8 by 48 pixels, at x = 399.6 and y =
    // 28.8.
    return {box.x + box.width - w - box.width * 0.04f, box.y + box.height * 0.03f, w, h};
}

void SdlAdOverlayView::Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box,
                            const AdOverlay& overlay) const {
    if (!overlay.visible()) return;
    FillRect(renderer, box.x, box.y, box.width, box.height, OverlayPalette::kCover);
    const float cx = box.x + box.width * 0.5f;
    DrawCentredText(font, AdOverlay::kTitle, box.height * 0.05f, cx, box.y + box.height * 0.4f, OverlayPalette::kText);
    if (!overlay.completed())
        DrawCentredText(font, std::to_string(overlay.secondsLeft()), box.height * 0.08f, cx, box.y + box.height * 0.55f,
                        OverlayPalette::kText);
    if (!overlay.canClose()) return;
    DrawButton(renderer, font, CloseButton(box), "Close");
}

bool SdlAdOverlayView::Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box,
                              AdOverlay& overlay) const {
    if (!overlay.visible()) return false;
    const SDL_FRect button = CloseButton(box);
    // The back key has no position, so only the press needs a pointer.
    if ((IsPress(event) && pointer && SDL_PointInFRect(pointer, &button)) || IsBackKey(event)) overlay.RequestClose();
    // The answer depends on the event alone, not on whether the button was hit.
    return KeptFromGameWhileModal(event);
}

}  // namespace engine

#include "engine/backend/sdl/SdlAdOverlayView.h"

#include <string>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/services/AdOverlay.h"

namespace engine {

namespace {
constexpr Color kCover{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Color kButton{0.85f, 0.85f, 0.9f, 1.0f};
constexpr Color kText{1, 1, 1, 1};
constexpr Color kButtonText{0.05f, 0.05f, 0.1f, 1.0f};

// Centres a line of text on (x, y).
void DrawCentred(SdlFont& font, const std::string& text, float size, float x, float y, Color color) {
    const SdlFont::Line& line = font.Render(text, size);
    font.Draw(text, size, x - static_cast<float>(line.width) * 0.5f, y - static_cast<float>(line.height) * 0.5f, color);
}
}  // namespace

SDL_FRect SdlAdOverlayView::CloseButton(const Letterbox& box) {
    const float w = box.width * 0.22f;
    const float h = box.height * 0.05f;
    return {box.x + box.width - w - box.width * 0.04f, box.y + box.height * 0.03f, w, h};
}

void SdlAdOverlayView::Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box,
                            const AdOverlay& overlay) const {
    if (!overlay.visible()) return;
    FillRect(renderer, box.x, box.y, box.width, box.height, kCover);
    const float cx = box.x + box.width * 0.5f;
    DrawCentred(font, AdOverlay::kTitle, box.height * 0.05f, cx, box.y + box.height * 0.4f, kText);
    if (!overlay.completed())
        DrawCentred(font, std::to_string(overlay.secondsLeft()), box.height * 0.08f, cx, box.y + box.height * 0.55f,
                    kText);
    if (!overlay.canClose()) return;
    const SDL_FRect b = CloseButton(box);
    FillRect(renderer, b.x, b.y, b.w, b.h, kButton);
    DrawCentred(font, "Close", b.h * 0.6f, b.x + b.w * 0.5f, b.y + b.h * 0.5f, kButtonText);
}

bool SdlAdOverlayView::Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box,
                              AdOverlay& overlay) const {
    if (!overlay.visible()) return false;
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    const bool back =
        event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
    const SDL_FRect button = CloseButton(box);
    if ((press && pointer && SDL_PointInFRect(pointer, &button)) || back) overlay.RequestClose();
    // Presses and moves stay with the overlay; releases go on, so nothing stays held.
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

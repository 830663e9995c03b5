/*
 * Draws the sign-in prompt and turns presses on its buttons into an answer for GameServices. Both
 * drawing and event handling ask GameServices whether the prompt is visible and keep no state
 * here. They work out the rectangles from the letterbox each time, so a button is hit where it is
 * seen only if both get the same box.
 */
#include "engine/backend/sdl/SdlSignInView.h"

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlOverlayDraw.h"
#include "engine/services/GameServices.h"
#include "engine/services/ServiceTexts.h"

namespace engine {

namespace {
constexpr Color kPanel{0.12f, 0.14f, 0.24f, 1.0f};
constexpr Color kDeclineFill{0.32f, 0.34f, 0.44f, 1.0f};

// Shares of the panel.
constexpr float kButtonWidth = 0.4f;
constexpr float kButtonHeight = 0.28f;
constexpr float kButtonGap = 0.06f;  // between the buttons, and below them
constexpr float kQuestionSize = 0.14f;

// Column 0 is the left button, column 1 the right. In a box 1000 wide the panel is 840 wide, each
// button 336 and the gap 50.4; the 117.6 left over is split into margins of 58.8, so the columns
// start 58.8 and 445.2 into the panel.
SDL_FRect ButtonAt(const Letterbox& box, int column) {
    const SDL_FRect panel = SdlSignInView::Panel(box);
    const float w = panel.w * kButtonWidth;
    const float h = panel.h * kButtonHeight;
    const float left = panel.x + (panel.w - 2 * w - panel.w * kButtonGap) * 0.5f;
    return {left + static_cast<float>(column) * (w + panel.w * kButtonGap),
            panel.y + panel.h - h - panel.h * kButtonGap, w, h};
}
}  // namespace

SDL_FRect SdlSignInView::Panel(const Letterbox& box) {
    const float w = box.width * 0.84f;
    // The height follows from the width, not from the box's height, so the panel keeps its shape
    // in any picture.
    const float h = w * 0.42f;
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

SDL_FRect SdlSignInView::AcceptButton(const Letterbox& box) { return ButtonAt(box, 1); }
SDL_FRect SdlSignInView::DeclineButton(const Letterbox& box) { return ButtonAt(box, 0); }

void SdlSignInView::Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box) const {
    if (!GameServices::signInPromptVisible()) return;
    const ServiceTexts& texts = ServiceTexts::Current();
    FillRect(renderer, box.x, box.y, box.width, box.height, OverlayPalette::kCover);
    const SDL_FRect panel = Panel(box);
    FillRect(renderer, panel.x, panel.y, panel.w, panel.h, kPanel);
    DrawCentredText(font, texts.signInQuestion, panel.h * kQuestionSize, panel.x + panel.w * 0.5f,
                    panel.y + panel.h * 0.3f, OverlayPalette::kText);
    DrawButton(renderer, font, DeclineButton(box), texts.signInDecline, kDeclineFill, OverlayPalette::kText);
    DrawButton(renderer, font, AcceptButton(box), texts.signInAccept);
}

bool SdlSignInView::Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box) const {
    if (!GameServices::signInPromptVisible()) return false;
    const auto on = [&](const SDL_FRect& button) {
        // The pointer may be null, as for events without a position; the test comes before the
        // point is read.
        return IsPress(event) && pointer && SDL_PointInFRect(pointer, &button);
    };
    if (on(AcceptButton(box)))
        GameServices::AnswerSignInPrompt(true);
    else if (on(DeclineButton(box)) || IsBackKey(event))
        GameServices::AnswerSignInPrompt(false);
    // Reached after an answer as well, so the press that closed the prompt is still judged as a
    // modal one and does not fall through to the game.
    return KeptFromGameWhileModal(event);
}

}  // namespace engine

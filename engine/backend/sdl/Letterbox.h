#pragma once
// Where the virtual screen (engine::Screen) sits in the window's output pixels: scaled to
// fit whole, centred, with bars on the two sides it does not fill.

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

struct Letterbox {
    // The virtual screen's area in output pixels, from the top-left corner.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;  // output pixels per virtual pixel
    int virtualWidth = 1;
    int virtualHeight = 1;

    // Throws std::invalid_argument unless every size is positive.
    static Letterbox Fit(int outputWidth, int outputHeight, int virtualWidth, int virtualHeight);

    // A camera's screen point (virtual pixels from the bottom-left) in output pixels.
    Vec2 ScreenToOutput(Vec2 screen) const { return {x + screen.x * scale, y + (virtualHeight - screen.y) * scale}; }
    // A rectangle of screen pixels (from the bottom-left) in output pixels from the top-left,
    // its edges on whole pixels, so neighbouring rectangles neither overlap nor leave a gap.
    Rect ScreenRectToOutput(Rect screen) const;
    // An output pixel (from the top-left, y down) as a pointer position: virtual pixels from
    // the bottom-left, y up, as engine::Pointer counts them. The inverse of ScreenToOutput.
    Vec2 OutputToPointer(Vec2 output) const {
        return {(output.x - x) / scale, static_cast<float>(virtualHeight) - (output.y - y) / scale};
    }
};

}  // namespace engine

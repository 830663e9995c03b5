/*
 * Computes the scale and position that fit the virtual screen into the output, and converts
 * rectangles between the two, whose y axes point in opposite ways.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int virtualWidth, int virtualHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || virtualWidth <= 0 || virtualHeight <= 0)
        throw std::invalid_argument("letterbox sizes must be positive");
    Letterbox box;
    box.virtualWidth = virtualWidth;
    box.virtualHeight = virtualHeight;
    // The smaller ratio fits both sides: 1080x1920 in a 1920x1080 output gives 0.5625, a 608x1080
    // picture and x = 656.
    box.scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(virtualWidth),
                         static_cast<float>(outputHeight) / static_cast<float>(virtualHeight));
    box.width = std::round(static_cast<float>(virtualWidth) * box.scale);
    box.height = std::round(static_cast<float>(virtualHeight) * box.scale);
    // Whole-pixel bars, so the picture's edge never bleeds into them.
    box.x = std::floor((static_cast<float>(outputWidth) - box.width) / 2.0f);
    box.y = std::floor((static_cast<float>(outputHeight) - box.height) / 2.0f);
    return box;
}

Rect Letterbox::ScreenRectToOutput(Rect screen) const {
    // The top edge on screen is yMax, which becomes the smaller y in the output.
    const Vec2 topLeft = ScreenToOutput({screen.x, screen.yMax()});
    const Vec2 bottomRight = ScreenToOutput({screen.xMax(), screen.y});
    const float left = std::round(topLeft.x);
    const float top = std::round(topLeft.y);
    // Sizes come from the rounded edges, so rectangles sharing an edge round it alike.
    return {left, top, std::round(bottomRight.x) - left, std::round(bottomRight.y) - top};
}

}  // namespace engine

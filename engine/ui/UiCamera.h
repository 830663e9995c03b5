#pragma once
// The UI root's camera: letterboxes the root's fixed virtual resolution (by default the
// headless screen's size) into the screen, and converts between screen pixels and viewport
// fractions (both from the bottom-left corner, y up, as engine::Camera counts them) and UI
// points (origin at the centre of the virtual area, y up). UI only; the world camera lives elsewhere.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectMath.h"

namespace engine {

class UiCamera final : public Component {
public:
    Vec2 virtualResolution() const { return _virtual; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetVirtualResolution(Vec2 points);
    // engine::Screen, in pixels.
    static Vec2 screenSize();

    // Pixels per UI point: the virtual area fits the screen whole, bars fill the rest.
    float scale() const;
    // The part of the screen the virtual area covers, in pixels.
    Rect virtualAreaOnScreen() const;

    Vec2 ScreenToUi(Vec2 pixels) const;
    Vec2 UiToScreen(Vec2 point) const;
    Vec2 ViewportToUi(Vec2 viewport) const;
    Vec2 UiToViewport(Vec2 point) const;
    // Viewport fractions to the world position of that UI point (the root's transform applied).
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

private:
    Vec2 _virtual{static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
};

}  // namespace engine

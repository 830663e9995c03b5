/*
 * Converts between screen pixels, viewport fractions and UI points with one uniform scale about
 * the screen's centre. The scale is worked out from the current screen size on each call, so
 * nothing has to be updated after a resize. Viewport conversions go by way of pixels.
 */
#include "engine/ui/UiCamera.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
void RequirePositive(Vec2 v, const char* what) {
    // The negated comparisons refuse NaN as well; scale() divides by both sides.
    if (!(v.x > 0.0f) || !(v.y > 0.0f)) throw std::invalid_argument(std::string(what) + " must be positive");
}
}  // namespace

void UiCamera::SetVirtualResolution(Vec2 points) {
    RequirePositive(points, "virtual resolution");
    _virtual = points;
}

Vec2 UiCamera::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float UiCamera::scale() const {
    const Vec2 screen = screenSize();
    // The tighter side decides: a 1000 by 1000 area on a 500 by 800 screen gets 0.5, with bars of
    // 150 pixels above and below.
    return std::min(screen.x / _virtual.x, screen.y / _virtual.y);
}

Rect UiCamera::virtualAreaOnScreen() const {
    const Vec2 screen = screenSize();
    const Vec2 size = _virtual * scale();
    return {(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
}

Vec2 UiCamera::ScreenToUi(Vec2 pixels) const {
    const Vec2 screen = screenSize();
    const float s = scale();
    // On that same screen, pixel (500, 400) lies 250 pixels right of the centre and becomes point
    // (500, 0).
    return {(pixels.x - screen.x * 0.5f) / s, (pixels.y - screen.y * 0.5f) / s};
}

Vec2 UiCamera::UiToScreen(Vec2 point) const {
    const Vec2 screen = screenSize();
    const float s = scale();
    return {screen.x * 0.5f + point.x * s, screen.y * 0.5f + point.y * s};
}

Vec2 UiCamera::ViewportToUi(Vec2 viewport) const {
    const Vec2 screen = screenSize();
    return ScreenToUi({viewport.x * screen.x, viewport.y * screen.y});
}

Vec2 UiCamera::UiToViewport(Vec2 point) const {
    const Vec2 screen = screenSize();
    const Vec2 pixels = UiToScreen(point);
    return {pixels.x / screen.x, pixels.y / screen.y};
}

Vec3 UiCamera::ViewportToWorldPoint(Vec3 viewport) const {
    // UI points are in the parent's space, so the parent's transform is applied and not the
    // camera's own.
    const Transform* root = transform().parent();
    const Vec3 local = ViewportToUi(viewport.XY());
    return root ? root->TransformPoint(local) : local;
}

}  // namespace engine

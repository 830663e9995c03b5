#pragma once
// What the UI asks of rectangles (engine::Rect: bottom-left corner, y up) beyond the type
// itself.

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

constexpr Vec2 RectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
// Edges included, so a press on the very edge of a slider still counts.
constexpr bool RectContainsClosed(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}
constexpr bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}
// The rectangle with these two opposite corners, in either order.
inline Rect RectFromCorners(Vec2 a, Vec2 b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
}
// The common part; zero-sized when they do not overlap.
inline Rect RectIntersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::max(left, std::min(a.xMax(), b.xMax()));
    const float top = std::max(bottom, std::min(a.yMax(), b.yMax()));
    return {left, bottom, right - left, top - bottom};
}
// The smallest rectangle holding both.
inline Rect RectUnion(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.xMax(), b.xMax()) - left, std::max(a.yMax(), b.yMax()) - bottom};
}

}  // namespace engine

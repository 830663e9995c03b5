#pragma once
// An axis-aligned rectangle in UI points: (x, y) is the bottom-left corner, y grows upward.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two touching widgets hits both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    constexpr bool Overlaps(const UiRect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    // The rectangle with these two opposite corners, in either order.
    static UiRect FromCorners(Vec2 a, Vec2 b) {
        const float left = std::min(a.x, b.x);
        const float bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
    }
    // The common part; zero-sized when they do not overlap.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const float left = std::max(a.x, b.x);
        const float bottom = std::max(a.y, b.y);
        const float right = std::max(left, std::min(a.xMax(), b.xMax()));
        const float top = std::max(bottom, std::min(a.yMax(), b.yMax()));
        return {left, bottom, right - left, top - bottom};
    }
    // The smallest rectangle holding both.
    static UiRect Union(const UiRect& a, const UiRect& b) {
        const float left = std::min(a.x, b.x);
        const float bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.xMax(), b.xMax()) - left, std::max(a.yMax(), b.yMax()) - bottom};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine

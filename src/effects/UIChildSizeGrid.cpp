/*
 * Lays children out in lines, measuring each one instead of using a fixed cell. ResetPosition
 * walks the children in the order given, asks ChildBounds for the size of each, and adds up half
 * sizes to find the next centre. Place then moves the child there, at once or by a spring.
 */
#include "effects/UIChildSizeGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/Widget.h"

namespace og {

namespace {
constexpr float kSpringStrength = 15.0f;
constexpr float kInPlace = 0.01f;

// Depth-first union of widget rectangles. `offset` is the sum of the local positions on the way
// down from the starting node, so only positions count, not scale or rotation.
void Unite(const engine::Transform& node, engine::Vec2 offset, bool& any, engine::Rect& bounds) {
    if (const auto* widget = node.gameObject().GetComponent<engine::Widget>()) {
        engine::Rect r = widget->LocalRect();
        r.x += offset.x;
        r.y += offset.y;
        // The first widget replaces the default rectangle; uniting with it could stretch the
        // bounds to a place where no widget is.
        if (!any) {
            bounds = r;
            any = true;
        } else {
            const float x0 = std::min(bounds.x, r.x);
            const float y0 = std::min(bounds.y, r.y);
            // {0, 0, 10, 10} and {5, -5, 10, 10} unite to {0, -5, 15, 15}.
            bounds = {x0, y0, std::max(bounds.xMax(), r.xMax()) - x0, std::max(bounds.yMax(), r.yMax()) - y0};
        }
    }
    for (const engine::Transform* child : node.children()) {
        const engine::Vec3 p = child->localPosition();
        Unite(*child, {offset.x + p.x, offset.y + p.y}, any, bounds);
    }
}
// To the nearest multiple of `cell` (halves to even, nearbyint's default); unchanged for no cell.
float Snap(float value, float cell) { return cell > 0.0f ? std::nearbyint(value / cell) * cell : value; }
}  // namespace

engine::Rect UIChildSizeGrid::ChildBounds(const engine::Transform& child) {
    bool any = false;
    engine::Rect bounds;
    // Starts from a zero offset, so the child's own position does not shift its bounds.
    Unite(child, {}, any, bounds);
    return bounds;
}

void UIChildSizeGrid::Place(engine::Transform& child, engine::Vec3 target) const {
    const engine::Vec3 now = child.localPosition();
    // The snapped position is where a spring starts from and what the in-place test measures.
    child.SetLocalPosition({Snap(now.x, cellWidth()), Snap(now.y, cellHeight()), now.z});
    const bool topLeft = _pivot.x == 0.0f && _pivot.y == 1.0f;
    const bool inPlace = engine::Vec3::Distance(child.localPosition(), target) < kInPlace;
    // With a pivot other than top-left, even a child in place gets a spring.
    if (_animateSmoothly && !(topLeft && inPlace)) {
        // Ignoring the time scale lets the children settle while game time is stopped.
        engine::SpringPosition::Begin(child.gameObject(), target, kSpringStrength).SetIgnoreTimeScale(true);
        return;
    }
    child.SetLocalPosition(target);
}

void UIChildSizeGrid::ResetPosition(const std::vector<engine::Transform*>& children) {
    const bool horizontal = arrangement() == Arrangement::Horizontal;
    float running = 0.0f;
    float previousSize = 0.0f;
    int inLine = 0;
    int line = 0;
    for (engine::Transform* child : children) {
        const engine::Rect bounds = ChildBounds(*child);
        const float size = horizontal ? bounds.width : bounds.height;
        // Half of the previous child plus half of this one: widths 100, 60 and 40 give centres 50,
        // 130 and 180, so the edges meet at 100 and 160.
        running += previousSize * 0.5f + size * 0.5f;
        const float z = child->localPosition().z;
        const auto lineOffset = static_cast<float>(line);
        Place(*child, horizontal ? engine::Vec3{running, -(bounds.height * lineOffset), z}
                                 : engine::Vec3{bounds.width * lineOffset, -running, z});
        previousSize = size;
        if (maxPerLine() > 0 && ++inLine >= maxPerLine()) {
            inLine = 0;
            ++line;
            running = 0.0f;
            previousSize = 0.0f;
        }
    }
}

}  // namespace og

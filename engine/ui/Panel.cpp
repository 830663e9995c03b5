/*
 * Holds a layer's depth, alpha and clip window, and marks the transform when one of them is set so
 * that the layout sees it. The window is kept as centre, size and offset and turned into a
 * rectangle on request.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

void Panel::SetDepth(int depth) { SetLayoutField(transform(), _depth, depth); }

void Panel::SetAlpha(float alpha) { SetLayoutField(transform(), _alpha, alpha); }

void Panel::SetClipping(Vec2 center, Vec2 size) {
    _clipping = true;
    _clipCenter = center;
    _clipSize = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    // Marked without comparing, unlike the setters that use SetLayoutField.
    transform().MarkChanged();
}

void Panel::DisableClipping() { SetLayoutField(transform(), _clipping, false); }

void Panel::SetClipOffset(Vec2 offset) { SetLayoutField(transform(), _clipOffset, offset); }

Rect Panel::LocalClipRect() const {
    const Vec2 c = _clipCenter + _clipOffset;
    // Centre (10, 0), offset (0, 5) and size (100, 40) give a corner at (-40, -15).
    return {c.x - _clipSize.x * 0.5f, c.y - _clipSize.y * 0.5f, _clipSize.x, _clipSize.y};
}

Rect Panel::RootClipRect() const {
    if (!_clipping) {
        // A quarter of the maximum keeps the doubled width finite.
        constexpr float big = std::numeric_limits<float>::max() / 4;
        return {-big, -big, 2 * big, 2 * big};
    }
    return UiPlacement::Of(transform()).ToRoot(LocalClipRect());
}

}  // namespace engine

/*
 * Turns pointer positions and values set by code into one stored fraction, and sizes the
 * foreground and places the thumb from it. Both routes end in Apply, which snaps, compares,
 * stores, redraws and then notifies, so handlers see the finished state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace engine {

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetNumberOfSteps(int steps) {
    _steps = steps;
    // Moves the current value onto the new grid: 0.4 with three steps becomes 0.5, and handlers
    // are told.
    Apply(_value, true);
}

void Slider::SetForeground(Widget* foreground) {
    _foreground = foreground;
    UpdateVisuals();
}

void Slider::SetThumb(SceneObject* thumb) {
    _thumb = thumb;
    UpdateVisuals();
}

// Five steps give the grid 0, 0.25, 0.5, 0.75, 1: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
float Slider::Snap(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    if (_steps < 2) return value;
    const float last = static_cast<float>(_steps - 1);
    return std::round(value * last) / last;
}

void Slider::Apply(float value, bool notify) {
    // NaN would stick forever: treat it as the start.
    const float next = Snap(std::isnan(value) ? 0.0f : value);
    // Also ends the recursion when a handler sets the same value again.
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    if (notify) onChange.Invoke(_value);
}

// May fall outside 0 to 1 when a drag passes the ends; Snap clamps it later. A missing widget or a
// zero length keeps the current value instead of dividing by zero.
float Slider::ValueAt(Vec2 rootPoint) const {
    const Widget* area = gameObject().GetComponent<Widget>();
    if (!area) return _value;
    const Rect r = area->RootRect();
    if (_direction == Direction::Horizontal) return r.width > 0 ? (rootPoint.x - r.x) / r.width : _value;
    return r.height > 0 ? (rootPoint.y - r.y) / r.height : _value;
}

void Slider::UpdateVisuals() {
    const Widget* area = gameObject().GetComponent<Widget>();
    if (!area) return;
    const bool horizontal = _direction == Direction::Horizontal;
    if (Widget* fg = _foreground.Get()) {
        if (horizontal)
            fg->SetWidth(area->width() * _value);
        else
            fg->SetHeight(area->height() * _value);
    }
    if (SceneObject* thumb = _thumb.Get()) {
        const Rect local = area->LocalRect();
        // Starts from the current position, so the other two coordinates stay as they were.
        Vec3 p = thumb->transform().localPosition();
        if (horizontal)
            p.x = local.x + local.width * _value;
        else
            p.y = local.y + local.height * _value;
        thumb->transform().SetLocalPosition(p);
    }
}

void Slider::OnPress(const PointerEventData& event) { SetValue(ValueAt(event.position)); }

void Slider::OnDrag(const PointerEventData& event) { SetValue(ValueAt(event.position)); }

}  // namespace engine

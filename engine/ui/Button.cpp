/*
 * Tints a target widget to show the state of a clickable handler. Press, release and the setters
 * end in ApplyLook, which works out the colour afresh from the flags. The normal colour is read
 * from the target just before the first tint and then kept.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* Button::target() const { return _hasTarget ? _target.Get() : gameObject().GetComponent<Widget>(); }

void Button::SetTarget(Widget* widget) {
    _target = widget;
    _hasTarget = true;
    // The kept colour belongs to the previous target; clearing the flag makes ApplyLook read the
    // new one's.
    _defaultCaptured = false;
    ApplyLook();
}

void Button::SetPressedColor(Color color) {
    _pressedColor = color;
    ApplyLook();
}

void Button::SetDisabledColor(Color color) {
    _disabledColor = color;
    ApplyLook();
}

void Button::CaptureDefault() const {
    if (_defaultCaptured) return;
    // Without a target nothing is captured: defaultColor() returns the initial white and a later
    // call tries again.
    if (const Widget* w = target()) {
        _defaultColor = w->color();
        _defaultCaptured = true;
    }
}

Color Button::defaultColor() const {
    CaptureDefault();
    return _defaultColor;
}

void Button::SetDefaultColor(Color color) {
    _defaultColor = color;
    _defaultCaptured = true;
    ApplyLook();
}

void Button::ApplyLook() {
    Widget* w = target();
    if (!w) return;
    // Must come before SetColor, or the tint itself would be captured as the normal colour.
    CaptureDefault();
    Color c = _defaultColor;
    if (!interactable())
        c = _disabledColor;
    else if (_pressed)
        c = _pressedColor;
    // The state tints; the widget's alpha stays as the layout or a tween set it.
    w->SetColor({c.r, c.g, c.b, w->alpha()});
}

void Button::OnPress(const PointerEventData&) {
    _pressed = true;
    ApplyLook();
}

void Button::OnRelease(const PointerEventData&) {
    _pressed = false;
    ApplyLook();
}

void Button::OnClick(const PointerEventData&) { onClick.Invoke(); }

void Button::OnDisable() {
    if (!_pressed) return;
    _pressed = false;
    ApplyLook();
}

}  // namespace engine

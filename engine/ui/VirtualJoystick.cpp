/*
 * Turns pointer events, or calls to Drag, Release and Tap, into an offset of length at most 1 and
 * moves the handle to match. Both paths meet in SetInput, and a pointer release ends in Release or
 * Tap depending on whether a drag had started.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace engine {

Vec2 VirtualJoystick::direction() const { return _input.Length() < _deadZone ? Vec2{} : _input; }

void VirtualJoystick::SetDeadZone(float deadZone) {
    // std::clamp would pass NaN on, so it is stored as 0, which means no dead zone.
    _deadZone = std::isnan(deadZone) ? 0.0f : std::clamp(deadZone, 0.0f, 1.0f);
}

void VirtualJoystick::SetRadius(float points) {
    // Written as a negation so that NaN is refused too; Follow divides by the radius.
    if (!(points > 0.0f)) throw std::invalid_argument("joystick radius must be positive");
    _radius = points;
}

void VirtualJoystick::SetHandle(SceneObject* handle) { _handle = handle; }

void VirtualJoystick::Drag(Vec2 offset) {
    if (isActiveAndEnabled()) SetInput(offset);
}

void VirtualJoystick::Release() {
    if (!isActiveAndEnabled()) return;
    onDragEnd.Invoke();
    Clear();
}

void VirtualJoystick::Tap() {
    if (!isActiveAndEnabled()) return;
    SetInput({});
    onTap.Invoke();
    // Release checks the state again, so an onTap listener that disables the joystick gets no
    // onDragEnd after it.
    Release();
}

void VirtualJoystick::Follow(Vec2 position) { SetInput((position - _origin) * (1.0f / _radius)); }

void VirtualJoystick::SetInput(Vec2 offset) {
    const float length = offset.Length();
    // With radius 100, a pointer 150 points right of the origin gives (1.5, 0), cut to (1, 0), and
    // the handle sits at x = 100.
    if (length > 1.0f) offset = offset * (1.0f / length);
    _input = offset;
    if (SceneObject* handle = _handle.Get()) {
        const Vec3 p = handle->transform().localPosition();
        handle->transform().SetLocalPosition({offset.x * _radius, offset.y * _radius, p.z});
    }
}

void VirtualJoystick::Clear() {
    _pressed = false;
    _dragging = false;
    SetInput({});
}

void VirtualJoystick::OnPress(const PointerEventData& event) {
    _pressed = true;
    _dragging = false;
    _origin = event.position;
    Follow(event.position);
}

void VirtualJoystick::OnMove(const PointerEventData& event) { Follow(event.position); }

void VirtualJoystick::OnDragStart(const PointerEventData&) { _dragging = true; }

void VirtualJoystick::OnRelease(const PointerEventData& event) {
    Follow(event.position);
    if (_dragging)
        Release();
    else
        Tap();
}

// Hidden mid-drag (the play field's canvas goes away): the gesture ends without a release.
void VirtualJoystick::OnDisable() { Clear(); }

}  // namespace engine

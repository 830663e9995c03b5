#include "gameplay/ShipJoystick.h"

namespace og {

void ShipJoystick::Drag(engine::Vec2 handle) {
    if (isActiveAndEnabled()) _handle = handle;
}

void ShipJoystick::Release() {
    if (!isActiveAndEnabled()) return;
    if (_onDragEnd) _onDragEnd();
    _handle = {};
}

void ShipJoystick::Tap() {
    _handle = {};
    Release();
}

engine::Vec2 ShipJoystick::direction() const { return _handle.Length() <= _deadZone ? engine::Vec2{} : _handle; }

}  // namespace og

#include "gameplay/ShipJoystickInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/VirtualJoystick.h"
#include "gameplay/ShipJoystick.h"

namespace og {

engine::Vec2 ShipJoystickInput::KeyAim(bool up, bool down, bool left, bool right) {
    const engine::Vec2 aim{static_cast<float>(right) - static_cast<float>(left),
                           static_cast<float>(up) - static_cast<float>(down)};
    const float length = aim.Length();
    return length > 0.0f ? aim * (1.0f / length) : engine::Vec2{};
}

void ShipJoystickInput::Start() {
    if (!touch) return;
    _tapId = touch->onTap.Add([this] { _tapped = true; });
    _endId = touch->onDragEnd.Add([this] { OnTouchEnd(); });
}

void ShipJoystickInput::OnDestroy() {
    if (!touch) return;
    touch->onTap.Remove(_tapId);
    touch->onDragEnd.Remove(_endId);
}

// The stick still holds the final offset here; the ship's own dead zone judges it.
void ShipJoystickInput::OnTouchEnd() {
    if (!stick) return;
    if (_tapped) {
        _tapped = false;
        stick->Tap();
        return;
    }
    stick->Drag(touch->rawInput());
    stick->Release();
}

void ShipJoystickInput::Update() {
    if (!stick) return;
    if (touch && touch->pressed()) {
        stick->Drag(touch->rawInput());
        return;
    }
    const engine::Input& input = runtime().input();
    using engine::Key;
    const engine::Vec2 aim = KeyAim(input.GetKey(Key::Up) || input.GetKey(Key::W),
                                    input.GetKey(Key::Down) || input.GetKey(Key::S),
                                    input.GetKey(Key::Left) || input.GetKey(Key::A),
                                    input.GetKey(Key::Right) || input.GetKey(Key::D));
    if (aim != engine::Vec2{}) _keyAim = aim;
    stick->Drag(_keyAim);
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) {
        stick->Release();
        _keyAim = {};
    }
}

// Leaving play drops a half-made gesture.
void ShipJoystickInput::OnDisable() {
    _tapped = false;
    _keyAim = {};
}

}  // namespace og

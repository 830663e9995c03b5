/*
 * Turns held keys into Drag and Release calls on the virtual joystick it derives from. Update
 * shows the base under a press and reads the keys only when there is none. The last aim is carried
 * across frames until a release or OnDisable clears it.
 */
#include "gameplay/ShipJoystick.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace og {

engine::Vec2 ShipJoystick::KeyAim(bool up, bool down, bool left, bool right) {
    const engine::Vec2 aim{static_cast<float>(right) - static_cast<float>(left),
                           static_cast<float>(up) - static_cast<float>(down)};
    const float length = aim.Length();
    // Up and right give (1, 1), scaled to about (0.71, 0.71); the length test avoids dividing by
    // zero.
    return length > 0.0f ? aim * (1.0f / length) : engine::Vec2{};
}

void ShipJoystick::SetOnDragEnd(std::function<void()> listener) {
    // Removing the earlier listener first keeps a second call from leaving two in place.
    onDragEnd.Remove(_dragEndId);
    _dragEndId = onDragEnd.Add(std::move(listener));
}

void ShipJoystick::Update() {
    if (engine::SceneObject* b = base.Get()) {
        b->SetActive(pressed());
        const engine::Vec3 at = transform().localPosition();
        if (pressed()) b->transform().SetLocalPosition({origin().x - at.x, origin().y - at.y, 0.0f});
    }
    if (pressed()) return;
    const engine::Input& input = runtime().input();
    using engine::Key;
    // A key pressed this frame aims even when it was let go within the frame (a quick tap).
    const auto on = [&](Key arrow, Key letter) {
        return input.GetKey(arrow) || input.GetKeyDown(arrow) || input.GetKey(letter) || input.GetKeyDown(letter);
    };
    const engine::Vec2 aim =
        KeyAim(on(Key::Up, Key::W), on(Key::Down, Key::S), on(Key::Left, Key::A), on(Key::Right, Key::D));
    if (aim != engine::Vec2{}) _keyAim = aim;
    Drag(_keyAim);
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) {
        // The aim was dragged just above, so Release lets go with it; once cleared, the next frame
        // drags zero.
        Release();
        _keyAim = {};
    }
}

// Leaving play drops a half-made gesture.
void ShipJoystick::OnDisable() {
    VirtualJoystick::OnDisable();
    if (engine::SceneObject* b = base.Get()) b->SetActive(false);
    _keyAim = {};
}

}  // namespace og

/*
 * Translates the on-screen stick and the keyboard into Drag, Release and Tap calls on one
 * ShipJoystick. Touch has priority: while it is pressed the keys are not read. Start hooks the
 * touch signals, and OnTouchEnd uses the _tapped flag to tell a tap from a finished drag.
 */
#include "gameplay/ShipJoystickInput.h"

#include "engine/runtime/Runtime.h"
#include "engine/input/Input.h"

namespace og {

engine::Vec2 ShipJoystickInput::KeyAim(bool up, bool down, bool left, bool right) {
    const engine::Vec2 aim{static_cast<float>(right) - static_cast<float>(left),
                           static_cast<float>(up) - static_cast<float>(down)};
    const float length = aim.Length();
    // Left and up give (-1, 1), scaled to about (-0.71, 0.71); opposite keys sum to zero and skip
    // the division.
    return length > 0.0f ? aim * (1.0f / length) : engine::Vec2{};
}

void ShipJoystickInput::Start() {
    engine::VirtualJoystick* t = touch.Get();
    if (!t) return;
    // The tap is only noted here and acted on in OnTouchEnd, so onTap has to be raised before
    // onDragEnd for the same touch.
    _tapId = t->onTap.Add([this] { _tapped = true; });
    _endId = t->onDragEnd.Add([this] { OnTouchEnd(); });
}

void ShipJoystickInput::OnDestroy() {
    engine::VirtualJoystick* t = touch.Get();
    if (!t) return;
    t->onTap.Remove(_tapId);
    t->onDragEnd.Remove(_endId);
}

// The stick still holds the final offset here; the ship's own dead zone judges it.
void ShipJoystickInput::OnTouchEnd() {
    ShipJoystick* s = stick.Get();
    if (!s) return;
    if (_tapped) {
        // Cleared at once, or the next drag would count as a tap too.
        _tapped = false;
        s->Tap();
        return;
    }
    // The last Drag came from an earlier Update, so the final offset is handed over before letting
    // go.
    s->Drag(touch->rawInput());
    s->Release();
}

void ShipJoystickInput::Update() {
    ShipJoystick* s = stick.Get();
    if (!s) return;
    const engine::VirtualJoystick* t = touch.Get();
    const bool pressed = t && t->pressed();
    if (engine::SceneObject* b = base.Get()) {
        b->SetActive(pressed);
        const engine::Vec3 at = transform().localPosition();
        if (pressed) b->transform().SetLocalPosition({t->origin().x - at.x, t->origin().y - at.y, 0.0f});
    }
    if (pressed) {
        s->Drag(t->rawInput());
        return;
    }
    const engine::Input& input = runtime().input();
    using engine::Key;
    // A key pressed this frame aims even when it was let go within the frame (a quick tap).
    const auto on = [&](Key arrow, Key letter) {
        return input.GetKey(arrow) || input.GetKeyDown(arrow) || input.GetKey(letter) || input.GetKeyDown(letter);
    };
    const engine::Vec2 aim =
        KeyAim(on(Key::Up, Key::W), on(Key::Down, Key::S), on(Key::Left, Key::A), on(Key::Right, Key::D));
    if (aim != engine::Vec2{}) _keyAim = aim;
    // A zero aim is passed on as well, so the stick does not keep an old offset after a release.
    s->Drag(_keyAim);
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) {
        s->Release();
        _keyAim = {};
    }
}

// Leaving play drops a half-made gesture.
void ShipJoystickInput::OnDisable() {
    if (engine::SceneObject* b = base.Get()) b->SetActive(false);
    _tapped = false;
    _keyAim = {};
}

}  // namespace og

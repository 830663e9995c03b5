#pragma once
// Feeds the ship's joystick from the player's devices. The on-screen stick takes a press
// anywhere on the lower play area: dragging aims, lifting turns and fires, a tap fires.
// The keyboard aims with the arrows or WASD (one of eight directions, kept until used) and
// lets go with space or enter; a gamepad's stick and face button arrive as those keys.
// While a finger presses, the stick's base shows where it went down.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Signal.h"
#include "engine/ui/VirtualJoystick.h"
#include "gameplay/ShipJoystick.h"

namespace og {

class ShipJoystickInput final : public engine::Component {
public:
    // The direction the held arrow or WASD keys point to (unit length), zero for none or
    // for keys that cancel out.
    static engine::Vec2 KeyAim(bool up, bool down, bool left, bool right);

    // Settings of the template.
    engine::Ref<ShipJoystick> stick;
    engine::Ref<engine::VirtualJoystick> touch;
    engine::Ref<engine::SceneObject> base;  // drawn under the thumb while it presses; holds the knob

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnTouchEnd();

    engine::Signal<>::Id _tapId = 0;
    engine::Signal<>::Id _endId = 0;
    bool _tapped = false;
    engine::Vec2 _keyAim;
};

}  // namespace og

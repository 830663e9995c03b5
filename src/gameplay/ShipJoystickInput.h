#pragma once
// Feeds the ship's joystick from the player's devices. The on-screen stick takes a press
// anywhere on the lower play area: dragging aims, lifting turns and fires, a tap fires.
// The keyboard aims with the arrows or WASD (one of eight directions, kept until used) and
// lets go with space or enter; a gamepad's stick and face button arrive as those keys.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Signal.h"

namespace engine {
class VirtualJoystick;
}

namespace og {

class ShipJoystick;

class ShipJoystickInput final : public engine::Component {
public:
    // The direction the held arrow or WASD keys point to (unit length), zero for none or
    // for keys that cancel out.
    static engine::Vec2 KeyAim(bool up, bool down, bool left, bool right);

    // Settings of the template.
    ShipJoystick* stick = nullptr;
    engine::VirtualJoystick* touch = nullptr;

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

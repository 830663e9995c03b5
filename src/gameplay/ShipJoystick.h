#pragma once
// The ship's joystick, one gesture from every device. The on-screen stick takes a press
// anywhere on the lower play area: dragging aims, lifting turns and fires, a tap fires. The
// keyboard aims with the arrows or WASD (one of eight directions, kept until used) and lets
// go with space or enter; a gamepad's stick and face button arrive as those keys. While a
// finger presses, the stick's base shows where it went down. It lives on the play-field
// canvas and takes no input while that is hidden.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Signal.h"
#include "engine/ui/VirtualJoystick.h"

namespace og {

class ShipJoystick final : public engine::VirtualJoystick {
public:
    // The direction the held arrow or WASD keys point to (unit length), zero for none or
    // for keys that cancel out.
    static engine::Vec2 KeyAim(bool up, bool down, bool left, bool right);

    // The one drag-end listener; it still reads the final direction.
    void SetOnDragEnd(std::function<void()> listener);

    // A setting of the template: drawn under the thumb while it presses; holds the knob.
    engine::Ref<engine::SceneObject> base;

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Signal<>::Id _dragEndId = 0;
    engine::Vec2 _keyAim;
};

}  // namespace og

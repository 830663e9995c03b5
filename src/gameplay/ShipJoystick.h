#pragma once
// What the ship reads of the on-screen joystick: the drag's direction (zero inside the
// dead zone) and a notice when the finger is lifted, sent before the input is cleared so
// the listener still reads the final direction. The joystick control feeds it; it lives on
// the play-field canvas and takes no input while that is hidden.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace og {

class ShipJoystick final : public engine::Component {
public:
    // The handle's offset from the centre, each axis in -1..1.
    void Drag(engine::Vec2 handle);
    // The finger was lifted: the drag-end listener runs, then the input clears.
    void Release();
    // A touch without a drag: a release from the centre.
    void Tap();

    // Zero while the handle is within the dead zone.
    engine::Vec2 direction() const;
    float deadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    void SetOnDragEnd(std::function<void()> onDragEnd) { _onDragEnd = std::move(onDragEnd); }

private:
    engine::Vec2 _handle;
    float _deadZone = 0.0f;
    std::function<void()> _onDragEnd;
};

}  // namespace og

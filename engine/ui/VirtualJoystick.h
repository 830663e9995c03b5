#pragma once
// The on-screen joystick: a press inside its widget sets the origin, dragging moves the
// handle up to `radius` points away. The direction is the handle's offset over the radius
// (length at most 1), and zero while that length is inside the dead zone. Every release
// sends onDragEnd while the direction still holds its final value, then the input clears;
// a release without a drag is a tap: onTap comes first, and the direction reads zero.
// Other devices (keys, a pad, a script) drive the same gesture through Drag, Release and Tap.

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class VirtualJoystick : public PointerHandler {
public:
    Signal<> onDragEnd;
    Signal<> onTap;

    // The gesture without a pointer; each does nothing while the joystick is not active and
    // enabled. Drag moves the handle to `offset` (a fraction of the radius, cut to length 1);
    // Release lifts it where it is; Tap lifts it without a drag.
    void Drag(Vec2 offset);
    void Release();
    void Tap();

    // Zero while the offset's length is below the dead zone, else the offset: a drag that
    // reaches the dead zone's edge counts.
    Vec2 direction() const;
    // The handle's offset over the radius, dead zone not applied.
    Vec2 rawInput() const { return _input; }
    bool pressed() const { return _pressed; }
    // Where the press began, in root points.
    Vec2 origin() const { return _origin; }
    bool dragging() const { return _dragging; }

    float deadZone() const { return _deadZone; }
    // A fraction of the radius, clamped to 0..1.
    void SetDeadZone(float deadZone);
    float radius() const { return _radius; }
    // In UI points; throws std::invalid_argument unless positive.
    void SetRadius(float points);
    // An object moved to the handle's offset (in the joystick's own space), if any.
    void SetHandle(SceneObject* handle);

    bool TakesDrag(const PointerEventData&) const override { return true; }

protected:
    void OnPress(const PointerEventData& event) override;
    void OnMove(const PointerEventData& event) override;
    void OnDragStart(const PointerEventData& event) override;
    void OnRelease(const PointerEventData& event) override;
    void OnDisable() override;

private:
    void Follow(Vec2 position);
    void SetInput(Vec2 offset);
    void Clear();

    float _deadZone = 0.1f;
    float _radius = 100.0f;
    Ref<SceneObject> _handle;
    Vec2 _origin;
    Vec2 _input;
    bool _pressed = false;
    bool _dragging = false;
};

}  // namespace engine

#pragma once
// A value from 0 to 1 set by pressing or dragging along the widget on its object. The
// foreground widget (pivot on its left or bottom edge) fills that fraction of the slider's
// length; the thumb, if any, sits at the value.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class SceneObject;
class Widget;

class Slider final : public PointerHandler {
public:
    enum class Direction { Horizontal, Vertical };

    // Runs with the new value after every change, by the pointer or by code.
    Signal<float> onChange;

    float value() const { return _value; }
    // Clamped to 0..1 and snapped to the steps; notifies only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Two or more steps snap the value to that many evenly spaced values; fewer is smooth.
    int numberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    void SetForeground(Widget* foreground);
    // An object placed at the value along the slider (in the slider's own space).
    void SetThumb(SceneObject* thumb);

    bool TakesDrag(const PointerEventData&) const override { return true; }

protected:
    void OnPress(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    float ValueAt(Vec2 rootPoint) const;
    float Snap(float value) const;
    void Apply(float value, bool notify);
    void UpdateVisuals();

    float _value = 0.0f;
    int _steps = 0;
    Direction _direction = Direction::Horizontal;
    Ref<Widget> _foreground;
    Ref<SceneObject> _thumb;
};

}  // namespace engine

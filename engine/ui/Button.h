#pragma once
// A clickable widget: click handlers bound by code run when the pointer is pressed and
// released over it without dragging. Its target widget (by default the one on its object)
// shows the state: its own colour normally, the pressed colour while held, the disabled
// colour while not interactable.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class Widget;

class Button : public PointerHandler {
public:
    Signal<> onClick;

    bool pressed() const { return _pressed; }
    Widget* target() const;
    void SetTarget(Widget* widget);
    Color pressedColor() const { return _pressedColor; }
    void SetPressedColor(Color color);
    Color disabledColor() const { return _disabledColor; }
    void SetDisabledColor(Color color);
    // The target's colour in the normal state; taken from the target when first needed.
    Color defaultColor() const;
    void SetDefaultColor(Color color);

protected:
    void OnPress(const PointerEventData& event) override;
    void OnRelease(const PointerEventData& event) override;
    void OnClick(const PointerEventData& event) override;
    void OnInteractableChanged() override { ApplyLook(); }
    void OnDisable() override;

private:
    void CaptureDefault() const;
    void ApplyLook();

    Ref<Widget> _target;
    bool _hasTarget = false;
    bool _pressed = false;
    Color _pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    mutable Color _defaultColor = Color::White();
    mutable bool _defaultCaptured = false;
};

}  // namespace engine

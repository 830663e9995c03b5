#pragma once
// A component that takes pointer input over the widget on its object. The UI root finds the
// topmost interactable handler under the pointer (panel depth, then widget depth, then
// order in the tree) and calls the hooks below. A press that moves beyond the drag
// threshold becomes a drag of the first handler from the pressed one upward that takes
// drags (so a button inside a scroll view drags the view); it then gets no click.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;                   // in the handler's root points
    Vec2 screenPosition;             // pixels
    Vec2 pressPosition;              // where the press began, root points
    Vec2 delta;                      // since the previous event of the gesture, root points (drags)
    float heldSeconds = 0.0f;        // unscaled time since the press
    SceneObject* surface = nullptr;  // OnDragEnd: the topmost handler's object under the pointer, or null
};

class PointerHandler : public Component {
public:
    // Hit testing skips a handler that is not interactable: input reaches what lies below.
    // A button's enabled state is this flag.
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Whether a press on it (or below it) that moves becomes its drag, given how long the
    // pointer was held before moving.
    virtual bool TakesDrag(const PointerEventData& /*event*/) const { return false; }
    // A handler with its own hit area (a scroll view's window) says so here; others use the
    // rectangle of the widget on their object and take no input without one.
    virtual bool OwnHitArea(Rect& /*rootRect*/) const { return false; }

protected:
    friend class UiInput;

    // The pointer went down on it.
    virtual void OnPress(const PointerEventData& /*event*/) {}
    // Every move of a gesture that began on it, before any drag hooks.
    virtual void OnMove(const PointerEventData& /*event*/) {}
    // The pointer went up after a press on it, wherever it is now; before click and drag end.
    virtual void OnRelease(const PointerEventData& /*event*/) {}
    // Released over it, without a drag, after a press on it.
    virtual void OnClick(const PointerEventData& /*event*/) {}
    // The drag hooks go to the handler that took the drag.
    virtual void OnDragStart(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnDragEnd(const PointerEventData& /*event*/) {}
    // A drag of `dragged` ended over it; after the dragged handler's OnDragEnd.
    virtual void OnDrop(const PointerEventData& /*event*/, SceneObject& /*dragged*/) {}
    // After interactable() changed.
    virtual void OnInteractableChanged() {}

private:
    bool _interactable = true;
};

}  // namespace engine

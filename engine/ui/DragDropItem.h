#pragma once
// A widget the player can pick up and drop. Held for pressAndHoldDelay seconds and then
// moved, it follows the pointer; moved sooner, the drag goes to what lies below it (the
// scroll view it sits in). On release it returns to where it started and reports the drop
// surface (the topmost handler under the pointer, itself excluded) or a cancel; listeners
// run after the return, so they may move it elsewhere.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class DragDropItem : public PointerHandler {
public:
    Signal<> onDragStart;
    Signal<SceneObject&> onDrop;  // the surface
    Signal<> onCancel;            // released over no handler

    float pressAndHoldDelay() const { return _pressAndHoldDelay; }
    void SetPressAndHoldDelay(float seconds) { _pressAndHoldDelay = seconds; }
    bool dragging() const { return _dragging; }

    bool TakesDrag(const PointerEventData& event) const override;

protected:
    void OnDragStart(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnDragEnd(const PointerEventData& event) override;
    void OnDisable() override;

    // A drag began; the base notifies onDragStart.
    virtual void OnDragDropStart();
    // Released over `surface` (null: over nothing), after the item went back; the base
    // notifies onDrop or onCancel.
    virtual void OnDragDropRelease(SceneObject* surface);

private:
    void ReturnToStart();

    float _pressAndHoldDelay = 0.0f;
    bool _dragging = false;
    Vec3 _startPosition;
};

// A surface that accepts dropped items.
class DropTarget final : public PointerHandler {
public:
    Signal<SceneObject&> onDrop;  // the dropped item

protected:
    void OnDrop(const PointerEventData& event, SceneObject& dragged) override;
};

}  // namespace engine

/*
 * Moves an object with the pointer and puts it back when the drag ends, before the signals report
 * the outcome. OnDragStart stores the local position, and _dragging makes ReturnToStart restore it
 * once per drag, whether the release or a disable comes first.
 */
#include "engine/ui/DragDropItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

bool DragDropItem::TakesDrag(const PointerEventData& event) const { return event.heldSeconds >= _pressAndHoldDelay; }

void DragDropItem::OnDragStart(const PointerEventData&) {
    _dragging = true;
    _startPosition = transform().localPosition();
    OnDragDropStart();
}

void DragDropItem::OnDrag(const PointerEventData& event) {
    const Transform* parent = transform().parent();
    // The delta is in root points and the position in the parent's space: at scale 2, a move of 10
    // adds 5. A zero scale cannot be divided by, so that move is dropped.
    const Vec2 scale = parent ? UiPlacement::Of(*parent).scale : Vec2{1.0f, 1.0f};
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    transform().SetLocalPosition(transform().localPosition() +
                                 Vec3{event.delta.x / scale.x, event.delta.y / scale.y, 0.0f});
}

void DragDropItem::OnDragEnd(const PointerEventData& event) {
    ReturnToStart();
    OnDragDropRelease(event.surface);
}

void DragDropItem::OnDisable() { ReturnToStart(); }

void DragDropItem::ReturnToStart() {
    if (!_dragging) return;
    _dragging = false;
    transform().SetLocalPosition(_startPosition);
}

void DragDropItem::OnDragDropStart() { onDragStart.Invoke(); }

void DragDropItem::OnDragDropRelease(SceneObject* surface) {
    if (surface)
        onDrop.Invoke(*surface);
    else
        onCancel.Invoke();
}

void DropTarget::OnDrop(const PointerEventData&, SceneObject& dragged) { onDrop.Invoke(dragged); }

}  // namespace engine

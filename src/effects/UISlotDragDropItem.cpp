/*
 * Passes drag events from a slot item to the first receiver among its ancestors, then on to the
 * base class, which gets each event even when no receiver exists.
 */
#include "effects/UISlotDragDropItem.h"

#include "engine/core/SceneObject.h"

namespace og {

// Starts at the parent, so a receiver on the item's own object is not considered. The cast is
// dynamic because the receiver interface is not itself a component type.
SlotDragDropReceiver* UISlotDragDropItem::FindReceiver() const {
    for (const engine::Transform* node = transform().parent(); node; node = node->parent())
        for (const auto& component : node->gameObject().components())
            if (auto* receiver = dynamic_cast<SlotDragDropReceiver*>(component.get())) return receiver;
    return nullptr;
}

void UISlotDragDropItem::OnDragDropStart() {
    if (SlotDragDropReceiver* receiver = FindReceiver()) receiver->OnDragDropStart(slotIdx);
    DragDropItem::OnDragDropStart();
}

void UISlotDragDropItem::OnDragDropRelease(engine::SceneObject* surface) {
    // A drop onto nothing is not reported to the receiver; only the base class hears of it.
    if (surface) {
        if (SlotDragDropReceiver* receiver = FindReceiver()) {
            if (const auto* slot = surface->GetComponent<UISlotDragDropItem>())
                receiver->OnDragDropRelease(slot->slotIdx);
            else
                receiver->OnDragDropRelease(*surface);
        }
    }
    DragDropItem::OnDragDropRelease(surface);
}

}  // namespace og

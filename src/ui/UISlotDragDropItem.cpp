/*
 * Forwards a slot's drag events to the popup above it, then to the base drag item. The popup hears
 * the dragged slot's index at the start and the target's at the release.
 */
#include "ui/UISlotDragDropItem.h"

#include "engine/core/SceneObject.h"
#include "ui/Popup.h"

namespace og {

Popup* UISlotDragDropItem::FindPopup() const {
    for (const engine::Transform* node = transform().parent(); node; node = node->parent())
        if (auto* popup = node->gameObject().GetComponent<Popup>()) return popup;
    return nullptr;
}

void UISlotDragDropItem::OnDragDropStart() {
    if (Popup* popup = FindPopup()) popup->OnDragDropStart(slotIdx);
    DragDropItem::OnDragDropStart();
}

void UISlotDragDropItem::OnDragDropRelease(engine::SceneObject* surface) {
    // A drop on no surface is not reported to the popup; only the base call below runs.
    if (surface) {
        if (Popup* popup = FindPopup()) {
            if (const auto* slot = surface->GetComponent<UISlotDragDropItem>())
                popup->OnDragDropRelease(slot->slotIdx);
            else
                popup->OnDragDropRelease(*surface);
        }
    }
    DragDropItem::OnDragDropRelease(surface);
}

}  // namespace og

#pragma once
// A drag item standing for one slot of a popup: it reports its drags to the nearest
// receiver above it (the popup), by slot index when dropped onto another slot item.

#include "engine/ui/DragDropItem.h"

namespace og {

// What a popup implements to hear of its slots' drags.
class SlotDragDropReceiver {
public:
    virtual ~SlotDragDropReceiver() = default;
    virtual void OnDragDropStart(int slotIdx) = 0;
    // Dropped onto the slot item with this index.
    virtual void OnDragDropRelease(int slotIdx) = 0;
    // Dropped onto something that is not a slot item.
    virtual void OnDragDropRelease(engine::SceneObject& surface) = 0;
};

class UISlotDragDropItem final : public engine::DragDropItem {
public:
    int slotIdx = 0;

    // The nearest receiver among the components of its parents; null when none.
    SlotDragDropReceiver* FindReceiver() const;

protected:
    // A short hold before the item lifts, so a quick drag still scrolls the list.
    void Start() override { SetPressAndHoldDelay(0.12f); }
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::SceneObject* surface) override;
};

}  // namespace og

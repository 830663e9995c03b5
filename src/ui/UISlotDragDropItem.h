#pragma once
// A drag item standing for one slot of a popup: it reports its drags to the nearest popup
// above it, by slot index when dropped onto another slot item.

#include "engine/ui/DragDropItem.h"

namespace og {

class Popup;

class UISlotDragDropItem final : public engine::DragDropItem {
public:
    int slotIdx = 0;

    // The nearest popup among its parents; null when none.
    Popup* FindPopup() const;

protected:
    // A short hold before the item lifts, so a quick drag still scrolls the list.
    void Start() override { SetPressAndHoldDelay(0.12f); }
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::SceneObject* surface) override;
};

}  // namespace og

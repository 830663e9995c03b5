// Slot drag items report their drags to the popup above them: by slot index onto another
// slot, by object onto anything else, nothing onto nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UiFixture.h"
#include "engine/ui/DragDropItem.h"
#include "ui/Popup.h"
#include "ui/UISlotDragDropItem.h"

namespace og {
namespace {

// Drives slot drag items with simulated presses, moves and releases and checks what the popup
// above them is told. The fixture puts Slot3, Slot5 and a plain drop target named Bin under one
// recording popup. A drag of Slot3 appends to the popup's event list, which the tests compare in
// call order. The items need one frame after being added before a drag, and the press must outlast
// their hold delay.
class RecordingPopup final : public Popup {
public:
    std::vector<std::string> events;
    void OnDragDropStart(int slotIdx) override { events.push_back("start " + std::to_string(slotIdx)); }
    void OnDragDropRelease(int slotIdx) override { events.push_back("slot " + std::to_string(slotIdx)); }
    void OnDragDropRelease(engine::SceneObject& surface) override { events.push_back("object " + surface.name()); }
};

// Along y = 0 the centres are Slot3 at x = -200, Slot5 at 0 and Bin at 200. With 80-wide slots and
// a 100-wide bin there are gaps between them, so a release at a centre hits one surface.
class CustomDragDropTest : public enginetest::UiTest {
protected:
    CustomDragDropTest() {
        engine::SceneObject& popupObject = Object("Popup");
        popup = &popupObject.AddComponent<RecordingPopup>();
        engine::SceneObject& grid = Object("Grid", &popupObject);
        first = &Slot("Slot3", 3, {-200, 0, 0}, grid);
        Slot("Slot5", 5, {0, 0, 0}, grid);
        // Bin has a DropTarget but no slot component, so a drop on it has to take the object
        // overload of OnDragDropRelease.
        AddWidget("Bin", {100, 100}, {200, 0, 0}, &popupObject).gameObject().AddComponent<engine::DropTarget>();
        Frames(1);
    }
    UISlotDragDropItem& Slot(const std::string& name, int index, engine::Vec3 at, engine::SceneObject& parent) {
        auto& slot = AddWidget(name, {80, 80}, at, &parent).gameObject().AddComponent<UISlotDragDropItem>();
        slot.slotIdx = index;
        return slot;
    }
    // Holds past the press-and-hold delay, then drags to `to`.
    void HoldAndDrag(engine::Vec2 from, engine::Vec2 to) {
        Press(from);
        // Ten frames have to outlast the 0.12 s hold delay, or the moves below would not start a
        // drag.
        Frames(10);
        MoveTo(from + (to - from) * 0.5f);
        MoveTo(to);
        Release(to);
    }

    RecordingPopup* popup = nullptr;
    UISlotDragDropItem* first = nullptr;
};

TEST_F(CustomDragDropTest, HoldDelayIsSetAtStart) { EXPECT_FLOAT_EQ(first->pressAndHoldDelay(), 0.12f); }

TEST_F(CustomDragDropTest, DroppedOntoAnotherSlotReportsItsIndex) {
    bool dropped = false;
    first->onDrop.Add([&](engine::SceneObject&) { dropped = true; });
    HoldAndDrag({-200, 0}, {0, 0});
    EXPECT_EQ(popup->events, (std::vector<std::string>{"start 3", "slot 5"}));
    EXPECT_TRUE(dropped) << "the toolkit's own release still runs";
}

TEST_F(CustomDragDropTest, DroppedOntoAnotherSurfaceReportsTheObject) {
    // The midpoint of this drag is (0, 0), the centre of Slot5. Slot5 is still missing from the
    // events, because a slot is reported on release and not when passed over.
    HoldAndDrag({-200, 0}, {200, 0});
    EXPECT_EQ(popup->events, (std::vector<std::string>{"start 3", "object Bin"}));
}

TEST_F(CustomDragDropTest, DroppedOntoNothingReportsOnlyTheStart) {
    bool cancelled = false;
    first->onCancel.Add([&] { cancelled = true; });
    // Nothing lies at y = 300, so the drag ends through onCancel and the popup hears of no
    // release.
    HoldAndDrag({-200, 0}, {-200, 300});
    EXPECT_EQ(popup->events, (std::vector<std::string>{"start 3"}));
    EXPECT_TRUE(cancelled);
}

TEST_F(CustomDragDropTest, ASlotWithoutAReceiverAboveStillDrags) {
    auto& lone = AddWidget("Lone", {80, 80}, {0, 250, 0}).gameObject().AddComponent<UISlotDragDropItem>();
    EXPECT_EQ(lone.FindPopup(), nullptr);
    bool dropped = false;
    lone.onDrop.Add([&](engine::SceneObject&) { dropped = true; });
    Frames(1);
    // The drop lands on Slot5, which does sit under the popup. The event list stays empty because
    // the popup is looked up from the dragged item, not from the surface it lands on.
    HoldAndDrag({0, 250}, {0, 0});
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(popup->events.empty());
}

}  // namespace
}  // namespace og

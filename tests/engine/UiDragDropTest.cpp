// Drag and drop: the item follows the pointer, reports the surface under it or a cancel,
// and returns home; a press held too briefly drags the scroll view instead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/DragDropItem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::DragDropItem;
using engine::DropTarget;
using engine::Vec2;
using engine::Vec3;

// Drags an item at x = -200 towards a drop target at x = 200 and logs what each side reports, in
// order. A drag goes from press through moves to release; the release looks for a surface under
// the pointer, sends the item home and then tells the listeners of a drop or a cancel. Other tests
// put a scroll view behind the item, where the hold time decides which of them moves, or switch
// the item off halfway.
class UiDragDropTest : public enginetest::UiTest {
protected:
    UiDragDropTest()
        : item(AddWidget("Item", {50, 50}, {-200, 0, 0}).gameObject().AddComponent<DragDropItem>()),
          slot(AddWidget("Slot", {100, 100}, {200, 0, 0}).gameObject().AddComponent<DropTarget>()) {
        item.onDragStart.Add([this] { events.push_back("start"); });
        item.onDrop.Add([this](engine::SceneObject& surface) { events.push_back("drop:" + surface.name()); });
        item.onCancel.Add([this] { events.push_back("cancel"); });
        slot.onDrop.Add([this](engine::SceneObject& dropped) { events.push_back("slot got " + dropped.name()); });
    }
    DragDropItem& item;
    DropTarget& slot;
    std::vector<std::string> events;
};

TEST_F(UiDragDropTest, DroppingOnATargetReportsItToBothSides) {
    Press({-200, 0});
    // The press was at the item's centre, so the item's position equals the pointer's.
    MoveTo({-100, 10});
    EXPECT_TRUE(item.dragging());
    EXPECT_EQ(item.transform().localPosition(), (Vec3{-100, 10, 0})) << "follows the pointer";
    MoveTo({190, 5});
    Release({190, 5});
    // The item's own listeners hear of the drop before the target's do.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drop:Slot", "slot got Item"}));
    EXPECT_EQ(item.transform().localPosition(), (Vec3{-200, 0, 0})) << "back where it started";
    EXPECT_FALSE(item.dragging());
}

TEST_F(UiDragDropTest, DroppingOverNothingCancels) {
    Drag({-200, 0}, {0, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "cancel"}));
    EXPECT_EQ(item.transform().localPosition(), (Vec3{-200, 0, 0}));
}

TEST_F(UiDragDropTest, AnotherItemIsASurfaceAndTheDraggedItemNeverIsItsOwn) {
    // A draggable item counts as a surface without having a DropTarget.
    auto& other = AddWidget("Other", {50, 50}, {0, 0, 0}).gameObject().AddComponent<DragDropItem>();
    (void)other;
    // The dragged item is itself under the pointer at the release and has to be passed over to
    // find the other.
    Drag({-200, 0}, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drop:Other"}));
}

TEST_F(UiDragDropTest, ListenersMayMoveTheItemAfterItReturns) {
    // Had the item gone home after the listeners ran, its return would overwrite this position.
    item.onDrop.Add([this](engine::SceneObject&) { item.transform().SetLocalPosition({200, 0, 0}); });
    Drag({-200, 0}, {200, 0});
    EXPECT_EQ(item.transform().localPosition(), (Vec3{200, 0, 0}));
}

TEST_F(UiDragDropTest, APressTooShortDragsTheScrollViewInstead) {
    engine::SceneObject& viewObject = Object("View");
    auto& view = viewObject.AddComponent<engine::ScrollView>();
    view.panel().SetClipping({0, 0}, {1000, 200});
    // Lets the view follow the pointer freely, so the distance it moved can be compared exactly.
    view.SetRestrictWithinPanel(false);
    auto& held = AddWidget("Held", {50, 50}, {0, 50, 0}, &viewObject).gameObject().AddComponent<DragDropItem>();
    held.SetPressAndHoldDelay(0.12f);
    bool started = false;
    held.onDragStart.Add([&] { started = true; });

    // The first move comes one frame after the press, about 0.017 s, well short of the 0.12 s
    // hold.
    Drag({0, 50}, {100, 50});  // moves at once
    EXPECT_FALSE(started);
    EXPECT_NEAR(viewObject.transform().localPosition().x, 100.0f, 1e-3f);

    // The held item is a child of the view and has moved 100 along with it, so it is now pressed
    // at x = 100.
    Press({100, 50});
    Frames(10);  // held 0.18 s before moving
    MoveTo({150, 50});
    EXPECT_TRUE(started);
    // Once the item has taken the drag the view stays where the first drag left it.
    EXPECT_NEAR(viewObject.transform().localPosition().x, 100.0f, 1e-3f);
    Release({150, 50});
}

TEST_F(UiDragDropTest, GoingInactiveMidDragReturnsTheItem) {
    Press({-200, 0});
    MoveTo({0, 0});
    // Deactivating puts the item back straight away, and the later release reports neither a drop
    // nor a cancel.
    item.gameObject().SetActive(false);
    EXPECT_EQ(item.transform().localPosition(), (Vec3{-200, 0, 0}));
    Release({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

}  // namespace

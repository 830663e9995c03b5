// The layout helpers: a grid of children of their own sizes, the row loader, the bounds
// widget of a recycling list and the quiet scroll reset.

#include <gtest/gtest.h>

#include "effects/UIChildSizeGrid.h"
#include "effects/UICustomScrollView.h"
#include "effects/UIScrollBounds.h"
#include "effects/UITemplateLoader.h"
#include "engine/UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringPosition.h"

namespace og {
namespace {

using engine::Vec3;

// Checks where layout helpers place objects, using positions worked out by hand from the widget
// sizes. Grid tests build children of given sizes, call Reposition and read back local positions
// or spring targets. Loader tests make rows from a registered template, and the bounds and scroll
// tests build a small view and compare its geometry. Widgets are centred on their position by
// default, which is why half sizes turn up throughout the expected numbers.
class CustomLayoutTest : public enginetest::UiTest {
protected:
    // The children are added in list order at the origin, so child index and size index agree.
    // Nothing is laid out until the test calls Reposition, which leaves room to change settings or
    // move a child first.
    UIChildSizeGrid& MakeGrid(engine::Grid::Arrangement arrangement, std::initializer_list<engine::Vec2> sizes) {
        engine::SceneObject& object = Object("Grid");
        auto& grid = object.AddComponent<UIChildSizeGrid>();
        grid.SetArrangement(arrangement);
        int i = 0;
        for (engine::Vec2 size : sizes) AddWidget("Child" + std::to_string(i++), size, {}, &object);
        return grid;
    }
    Vec3 ChildAt(const UIChildSizeGrid& grid, size_t i) { return grid.transform().GetChild(i)->localPosition(); }
};

TEST_F(CustomLayoutTest, HorizontalChildrenTouchEdgeToEdge) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Horizontal, {{100, 30}, {50, 30}, {200, 30}});
    grid.Reposition();
    // Each centre is the sum of the widths before it plus half its own: 100 / 2 = 50, 100 + 50 / 2
    // = 125 and 150 + 200 / 2 = 250.
    EXPECT_EQ(ChildAt(grid, 0), (Vec3{50, 0, 0}));
    EXPECT_EQ(ChildAt(grid, 1), (Vec3{125, 0, 0}));
    EXPECT_EQ(ChildAt(grid, 2), (Vec3{250, 0, 0}));
}

TEST_F(CustomLayoutTest, VerticalChildrenStackDownward) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Vertical, {{30, 100}, {30, 40}});
    grid.Reposition();
    // Positions go down from the grid's origin: -100 / 2 = -50, then -(100 + 40 / 2) = -120.
    EXPECT_EQ(ChildAt(grid, 0), (Vec3{0, -50, 0}));
    EXPECT_EQ(ChildAt(grid, 1), (Vec3{0, -120, 0}));
}

TEST_F(CustomLayoutTest, ALineEndsAfterMaxPerLine) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Horizontal, {{100, 60}, {100, 60}, {40, 60}});
    grid.SetMaxPerLine(2);
    grid.Reposition();
    EXPECT_EQ(ChildAt(grid, 1), (Vec3{150, 0, 0}));
    // The third child opens a new line, so x starts again at half its width, 40 / 2 = 20, and y
    // drops by the 60 height of the line above.
    EXPECT_EQ(ChildAt(grid, 2), (Vec3{20, -60, 0}));
}

TEST_F(CustomLayoutTest, ChildBoundsIncludeTheWidgetsBelowAChild) {
    engine::SceneObject& child = Object("Row");
    AddWidget("Icon", {40, 40}, {-60, 0, 0}, &child);
    AddWidget("Text", {80, 20}, {20, 0, 0}, &child);
    const engine::Rect bounds = UIChildSizeGrid::ChildBounds(child.transform());
    // Icon covers x from -80 to -40 and Text from -20 to 60, so the union starts at -80 and is 60
    // + 80 = 140 wide, with the gap between them counted. The height is that of the taller widget,
    // 40.
    EXPECT_FLOAT_EQ(bounds.x, -80.0f);
    EXPECT_FLOAT_EQ(bounds.width, 140.0f);
    EXPECT_FLOAT_EQ(bounds.height, 40.0f);
}

TEST_F(CustomLayoutTest, SmoothGridSpringsChildrenToTheirPlaces) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Horizontal, {{100, 30}, {100, 30}});
    grid.SetAnimateSmoothly(true);
    grid.SetPivot({0.5f, 0.5f});
    grid.Reposition();
    auto* spring = grid.transform().GetChild(1)->gameObject().GetComponent<engine::SpringPosition>();
    ASSERT_NE(spring, nullptr);
    // The target is the place a plain grid would give, 100 + 100 / 2 = 150; the centre pivot does
    // not shift it.
    EXPECT_EQ(spring->target(), (Vec3{150, 0, 0}));
    EXPECT_FLOAT_EQ(spring->strength(), 15.0f);
    // The spring keeps moving when game time is scaled, so a layout can still settle while the
    // game is paused by a zero time scale.
    EXPECT_TRUE(spring->ignoreTimeScale());
    Frames(120);
    // A spring closes in on its target gradually, hence the tolerance of half a unit after 120
    // frames.
    EXPECT_NEAR(ChildAt(grid, 1).x, 150.0f, 0.5f);
}

TEST_F(CustomLayoutTest, SmoothTopLeftGridLeavesAChildInPlaceAlone) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Horizontal, {{200, 30}, {100, 30}});
    grid.SetAnimateSmoothly(true);
    grid.SetCellSize(50, 50);
    // 100 is where a first child 200 wide belongs, and it is also a whole number of 50-unit cells,
    // so snapping cannot push it out of place.
    grid.transform().GetChild(0)->SetLocalPosition({100, 0, 0});
    grid.Reposition();
    EXPECT_EQ(grid.transform().GetChild(0)->gameObject().GetComponent<engine::SpringPosition>(), nullptr);
    EXPECT_EQ(ChildAt(grid, 0), (Vec3{100, 0, 0}));
    // Not in place: it springs, starting from its position snapped to the cells (halves to even).
    auto* spring = grid.transform().GetChild(1)->gameObject().GetComponent<engine::SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target(), (Vec3{250, 0, 0}));
}

TEST_F(CustomLayoutTest, CurrentPositionsSnapToTheCellsBeforeASpring) {
    UIChildSizeGrid& grid = MakeGrid(engine::Grid::Arrangement::Horizontal, {{100, 30}});
    grid.SetAnimateSmoothly(true);
    grid.SetCellSize(20, 20);
    grid.transform().GetChild(0)->SetLocalPosition({-30, 47, 0});
    grid.Reposition();
    // No frame runs after Reposition, so this reads the snapped starting point before the spring
    // has moved the child towards its target.
    EXPECT_EQ(ChildAt(grid, 0), (Vec3{-40, 40, 0}));  // -1.5 cells to -2, 2.35 to 2
}

class TemplateLoaderTest : public CustomLayoutTest {
protected:
    TemplateLoaderTest() {
        // The template has to be registered before CreateItem looks it up by path. The loader
        // itself starts without a template, and each test sets its own.
        rt.RegisterTemplate("Test/Row", [](engine::Runtime& r) -> engine::SceneObject& {
            engine::SceneObject& row = r.CreateObject("Row");
            row.AddComponent<engine::Widget>();
            return row;
        });
        loader = &Object("List").AddComponent<UITemplateLoader>();
    }
    UITemplateLoader* loader = nullptr;
};

TEST_F(TemplateLoaderTest, RowsArePaddedAlongTheAxisAndMadeOnce) {
    loader->SetTemplate("Test/Row", {10, 40, 0});
    loader->SetArrangement(engine::Grid::Arrangement::Vertical);
    loader->SetCount(3);
    loader->SetPadding(-120);
    loader->CreateItem();
    ASSERT_EQ(loader->itemList().size(), 3u);
    // Row i sits at the start position plus i times the padding along the axis: y is 40, then 40 -
    // 120 = -80, then 40 - 240 = -200. The sign of the padding gives the direction, and x stays at
    // 10.
    EXPECT_EQ(loader->itemList()[0]->transform().localPosition(), (Vec3{10, 40, 0}));
    EXPECT_EQ(loader->itemList()[1]->transform().localPosition(), (Vec3{10, -80, 0}));
    EXPECT_EQ(loader->itemList()[2]->transform().localPosition(), (Vec3{10, -200, 0}));
    EXPECT_EQ(loader->itemList()[2]->transform().parent(), &loader->transform());

    // A second call must not add another set of rows: the child count stays at 3 and does not
    // become 6.
    loader->CreateItem();
    EXPECT_EQ(loader->transform().childCount(), 3u);
}

TEST_F(TemplateLoaderTest, HorizontalRowsStepAlongX) {
    loader->SetTemplate("Test/Row");
    loader->SetArrangement(engine::Grid::Arrangement::Horizontal);
    loader->SetCount(2);
    loader->SetPadding(150);
    loader->CreateItem();
    ASSERT_EQ(loader->itemList().size(), 2u);
    EXPECT_EQ(loader->itemList()[1]->transform().localPosition(), (Vec3{150, 0, 0}));
}

TEST_F(TemplateLoaderTest, AMissingTemplateMakesNoRows) {
    // The capture has to exist before CreateItem runs, since that call logs the error checked
    // below.
    engine::LogCapture log;
    loader->SetTemplate("Test/Nothing");
    loader->SetCount(3);
    loader->CreateItem();
    EXPECT_TRUE(loader->itemList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No object template at Test/Nothing"));
}

// One list set-up and the widget expected from it: movement, minIndex and maxIndex go in, while
// size, pivot and position are what the bounds widget must end up with.
struct BoundsCase {
    engine::ScrollView::Movement movement;
    int minIndex, maxIndex;
    engine::Vec2 size;
    engine::Vec2 pivot;
    Vec3 position;
};

class ScrollBoundsTest : public enginetest::UiTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ScrollBoundsTest, BoundsWidgetSpansTheWholeList) {
    const BoundsCase& c = GetParam();
    engine::SceneObject& viewObject = Object("View");
    auto& view = viewObject.AddComponent<engine::ScrollView>();
    view.SetMovement(c.movement);
    view.panel().SetClipping({0, 0}, {400, 400});
    engine::SceneObject& content = Object("Content", &viewObject);
    auto& wrap = content.AddComponent<engine::WrapContent>();
    wrap.SetItemSize(100);
    wrap.SetIndexRange(c.minIndex, c.maxIndex);
    auto& bounds = Object("Bounds", &viewObject).AddComponent<UIScrollBounds>();
    bounds.SetParts(&wrap, &view);
    // The widget is looked up only after a frame has run with both parts set. The test adds none
    // itself, so finding one shows that the bounds component made it.
    Frames(1);
    const auto* widget = bounds.gameObject().GetComponent<engine::Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_FLOAT_EQ(widget->width(), c.size.x);
    EXPECT_FLOAT_EQ(widget->height(), c.size.y);
    EXPECT_EQ(widget->pivot(), c.pivot);
    EXPECT_EQ(bounds.transform().localPosition(), c.position);
}

// In the vertical and horizontal cases the widget is anchored half an item, 100 / 2 = 50, from the
// origin along the scroll axis, and the pivot picks the edge held there. Across that axis it keeps
// a size of 100.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollBoundsTest,
    ::testing::Values(
        // Rows 0..9 downward in a vertical view: 9 × 100 less half a row, from the bottom.
        BoundsCase{engine::ScrollView::Movement::Vertical, 0, 9, {100, 850}, {0.5f, 0.0f}, {0, 50, 0}},
        // Rows 0..-9 (the usual downward range): ten rows from the top.
        BoundsCase{engine::ScrollView::Movement::Vertical, -9, 0, {100, 1000}, {0.5f, 1.0f}, {0, 50, 0}},
        // Horizontal rows 0..9: from the left edge of the first.
        BoundsCase{engine::ScrollView::Movement::Horizontal, 0, 9, {850, 100}, {0.0f, 0.5f}, {-50, 0, 0}},
        // Unrestricted: the widget is added but left as it is.
        BoundsCase{engine::ScrollView::Movement::Unrestricted, 0, 9, {100, 100}, {0.5f, 0.5f}, {0, 0, 0}}));

TEST_F(CustomLayoutTest, ResetPositionNewBringsTheContentBackToItsStart) {
    engine::SceneObject& viewObject = Object("View");
    auto& view = viewObject.AddComponent<UICustomScrollView>();
    view.SetMovement(engine::ScrollView::Movement::Vertical);
    view.panel().SetClipping({0, 0}, {400, 200});
    AddWidget("Content", {400, 1000}, {0, 0, 0}, &viewObject);
    Frames(1);
    // The ordinary reset gives the reference: the quiet reset must end at this same position and
    // clip offset.
    view.ResetPosition();
    const Vec3 start = viewObject.transform().localPosition();
    const engine::Vec2 startClip = view.panel().clipOffset();

    view.MoveRelative({0, 300});
    // Guards the check below, which would pass without any reset if the move had done nothing.
    ASSERT_NE(viewObject.transform().localPosition(), start);
    view.ResetPositionNew();
    EXPECT_EQ(viewObject.transform().localPosition(), start);
    EXPECT_EQ(view.panel().clipOffset(), startClip);
    // The content jumps back rather than gliding, so no spring is left to move it in later frames.
    EXPECT_FALSE(view.springing());

    // Inactive, it leaves the content where it is.
    view.MoveRelative({0, 300});
    const Vec3 moved = viewObject.transform().localPosition();
    view.SetEnabled(false);
    view.ResetPositionNew();
    EXPECT_EQ(viewObject.transform().localPosition(), moved);
}

}  // namespace
}  // namespace og

// Grids: children in cells by arrangement and line length.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Grid.h"
#include "support/Numbered.h"

namespace {

using engine::Grid;
using engine::Vec3;

// Gives a grid a handful of plain children and checks which cell each one lands in. Cells are
// counted from the grid's origin, to the right in x and downwards in y, in the order of the
// children or of their names. Most tests call Reposition directly and need no frame; the last one
// leaves the work to the grid's own update.
class UiGridTest : public enginetest::UiTest {
protected:
    Grid& MakeGrid(int children) {
        engine::SceneObject& g = Object("Grid");
        // No cell used here lies at (7, 7), so a child that was not placed shows up. The differing
        // z tells the children apart and must survive the placing.
        for (int i = 0; i < children; ++i) Object(og::test::Numbered("C", i), &g, {7, 7, static_cast<float>(i)});
        return g.AddComponent<Grid>();
    }
    std::vector<Vec3> Positions(const Grid& grid) const {
        std::vector<Vec3> out;
        for (const engine::Transform* c : grid.transform().children()) out.push_back(c->localPosition());
        return out;
    }
};

TEST_F(UiGridTest, PlacesChildrenInCellsLineByLine) {
    struct Case {
        Grid::Arrangement arrangement;
        int maxPerLine;
        std::vector<Vec3> expected;  // x, y; z stays the child's own
    };
    const Case cases[] = {
        {Grid::Arrangement::Horizontal, 0, {{0, 0, 0}, {50, 0, 1}, {100, 0, 2}, {150, 0, 3}, {200, 0, 4}}},
        {Grid::Arrangement::Horizontal, 2, {{0, 0, 0}, {50, 0, 1}, {0, -30, 2}, {50, -30, 3}, {0, -60, 4}}},
        {Grid::Arrangement::Vertical, 0, {{0, 0, 0}, {0, -30, 1}, {0, -60, 2}, {0, -90, 3}, {0, -120, 4}}},
        {Grid::Arrangement::Vertical, 3, {{0, 0, 0}, {0, -30, 1}, {0, -60, 2}, {50, 0, 3}, {50, -30, 4}}},
    };
    // A limit of 0 never wraps. With 2 per horizontal line, child 2 starts the second line at (0,
    // -30); with 3 per vertical line, child 3 starts the second column at (50, 0).
    for (const Case& c : cases) {
        Grid& grid = MakeGrid(5);
        grid.SetArrangement(c.arrangement);
        grid.SetMaxPerLine(c.maxPerLine);
        grid.SetCellSize(50, 30);
        grid.Reposition();
        EXPECT_EQ(Positions(grid), c.expected) << "max per line " << c.maxPerLine;
        rt.Destroy(grid.gameObject());
        // Lets a frame pass after Destroy before the next case builds its own grid under the same
        // root.
        Frame();
    }
}

TEST_F(UiGridTest, InactiveChildrenKeepNoCellUnlessAsked) {
    Grid& grid = MakeGrid(3);
    grid.SetCellSize(10, 10);
    grid.transform().GetChild(1)->gameObject().SetActive(false);
    grid.Reposition();
    // With child 1 skipped, child 2 moves up into cell 1, at x = 10.
    EXPECT_FLOAT_EQ(grid.transform().GetChild(2)->localPosition().x, 10.0f);
    grid.SetHideInactive(false);
    grid.Reposition();
    // Now the inactive child holds its cell, and child 2 goes to cell 2.
    EXPECT_FLOAT_EQ(grid.transform().GetChild(2)->localPosition().x, 20.0f);
}

TEST_F(UiGridTest, AlphabeticSortingOrdersByName) {
    engine::SceneObject& g = Object("Grid");
    // Created out of order, so that neither creation order nor its reverse gives the sorted
    // result.
    for (const char* name : {"b", "c", "a"}) Object(name, &g);
    Grid& grid = g.AddComponent<Grid>();
    grid.SetCellSize(10, 10);
    grid.SetSorting(Grid::Sorting::Alphabetic);
    grid.Reposition();
    EXPECT_FLOAT_EQ(g.transform().Find("a")->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(g.transform().Find("b")->localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(g.transform().Find("c")->localPosition().x, 20.0f);
}

TEST_F(UiGridTest, RepositionsAtTheFirstFrameAndOnceWhenMarked) {
    Grid& grid = MakeGrid(2);
    grid.SetCellSize(10, 10);
    int repositions = 0;
    grid.onReposition.Add([&] { ++repositions; });
    // Adding the component and setting the cell size place nothing yet; the child still has its
    // starting x.
    EXPECT_FLOAT_EQ(grid.transform().GetChild(1)->localPosition().x, 7.0f);
    Frame();
    EXPECT_EQ(repositions, 1);
    EXPECT_FLOAT_EQ(grid.transform().GetChild(1)->localPosition().x, 10.0f);
    Object("Late", &grid.gameObject());
    grid.MarkForReposition();
    grid.MarkForReposition();
    Frames(2);
    // One for the first frame and one for the two marks together; the second of the two frames
    // adds none.
    EXPECT_EQ(repositions, 2);
    EXPECT_FLOAT_EQ(grid.transform().GetChild(2)->localPosition().x, 20.0f);
}

}  // namespace

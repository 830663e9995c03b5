// The recycling list: a few rows stand for many items, each re-initialised with the index
// it shows as it wraps around, never past the index range.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"

namespace {

using engine::ScrollView;
using engine::WrapContent;

struct Init {
    std::string row;
    int wrapIndex;
    int realIndex;
};

class UiWrapContentTest : public enginetest::UiTest {
protected:
    // A window 300 wide over five rows 100 apart, items 0..19.
    void Build(ScrollView::Movement movement, int minIndex, int maxIndex) {
        engine::SceneObject& viewObject = Object("View");
        view = &viewObject.AddComponent<ScrollView>();
        view->SetMovement(movement);
        view->SetRestrictWithinPanel(false);
        view->panel().SetClipping({0, 0}, {300, 300});
        engine::SceneObject& content = Object("Wrap", &viewObject);
        // Given out of order: sorting by position lines them up.
        for (int i = 4; i >= 0; --i) {
            const float at = 10.0f * static_cast<float>(i);
            Object("Row" + std::to_string(i), &content,
                   movement == ScrollView::Movement::Vertical ? engine::Vec3{0, -at, 0} : engine::Vec3{at, 0, 0});
        }
        wrap = &content.AddComponent<WrapContent>();
        wrap->SetItemSize(100);
        wrap->SetIndexRange(minIndex, maxIndex);
        wrap->SetOnInitializeItem([this](engine::SceneObject& row, int wrapIndex, int realIndex) {
            inits.push_back({row.name(), wrapIndex, realIndex});
            shown[row.name()] = realIndex;
        });
        Frame();  // Start sorts
    }
    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (const auto& [row, index] : shown) out.push_back(index);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Scrolls the content so the window's centre is at `center` along the axis.
    void ScrollTo(float center, bool vertical = false) {
        const engine::Vec3 p = view->transform().localPosition();
        view->MoveRelative(vertical ? engine::Vec2{0, center - p.y} : engine::Vec2{-center - p.x, 0});
        Frame();
    }

    ScrollView* view = nullptr;
    WrapContent* wrap = nullptr;
    std::vector<Init> inits;
    std::map<std::string, int> shown;
};

TEST_F(UiWrapContentTest, SortingLinesTheRowsUpAndInitialisesEachOnce) {
    Build(ScrollView::Movement::Horizontal, 0, 19);
    ASSERT_EQ(inits.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(inits[i].row, "Row" + std::to_string(i));
        EXPECT_EQ(inits[i].wrapIndex, i);
        EXPECT_EQ(inits[i].realIndex, i);
        EXPECT_FLOAT_EQ(wrap->rows()[i]->transform().localPosition().x, 100.0f * static_cast<float>(i));
    }
}

TEST_F(UiWrapContentTest, ARowThatLeavesTheWindowComesBackAtTheOtherEndWithItsNewIndex) {
    Build(ScrollView::Movement::Horizontal, 0, 19);
    inits.clear();
    ScrollTo(240);  // row 0 at distance -240: still within half the span (250)
    EXPECT_TRUE(inits.empty());
    ScrollTo(260);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].row, "Row0");
    EXPECT_EQ(inits[0].wrapIndex, 0);
    EXPECT_EQ(inits[0].realIndex, 5);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{1, 2, 3, 4, 5}));
    ScrollTo(-10);  // back: row 0 returns to index 0
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(UiWrapContentTest, ALongJumpWrapsSeveralTimesAndStopsAtTheEndOfTheRange) {
    Build(ScrollView::Movement::Horizontal, 0, 19);
    ScrollTo(1200);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{10, 11, 12, 13, 14}));
    ScrollTo(5000);  // far past the last item
    EXPECT_EQ(ShownIndices(), (std::vector<int>{15, 16, 17, 18, 19}));
    ScrollTo(-5000);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(UiWrapContentTest, WithoutARangeRowsWrapForever) {
    Build(ScrollView::Movement::Horizontal, 0, 0);
    ScrollTo(-1000);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{-12, -11, -10, -9, -8}));
}

TEST_F(UiWrapContentTest, VerticalListsCountDownward) {
    Build(ScrollView::Movement::Vertical, -19, 0);
    EXPECT_EQ(ShownIndices(), (std::vector<int>{-4, -3, -2, -1, 0}));
    ScrollTo(560, true);  // the content moves up: the window looks further down
    EXPECT_EQ(ShownIndices(), (std::vector<int>{-8, -7, -6, -5, -4}));
}

}  // namespace

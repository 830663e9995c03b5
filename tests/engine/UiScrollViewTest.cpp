// Scroll views: dragging moves the content under a fixed window, springs settle, content
// comes back inside the window, buttons inside drag the view.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Panel;
using engine::Rect;
using engine::ScrollView;
using engine::Vec2;
using engine::Vec3;

// Checks a scroll view by feeding it drags, clicks and frames, then reading back its object's
// local position and its panel's clip offset. The view moves its own object and shifts the clip
// offset by the opposite amount, so the two cancel out and the window stays put on screen. With
// the cells built here the horizontal position runs from 0 (left end) to -300 (right end). A
// release outside that range starts a spring, which moves on as frames run.
class UiScrollViewTest : public enginetest::UiTest {
protected:
    // A window 200 × 100 at the origin over five cells 100 wide: content from x = -100 to 400.
    UiScrollViewTest() : viewObject(Object("View")), view(viewObject.AddComponent<ScrollView>()) {
        view.panel().SetClipping({0, 0}, {200, 100});
        // Cell i is centred at -50 + 100i, so Cell1 covers 0 to 100 and Cell4 covers 300 to 400.
        // The tests choose their pointer positions from these edges.
        for (int i = 0; i < 5; ++i)
            AddWidget("Cell" + std::to_string(i), {100, 100}, {-50.0f + 100.0f * static_cast<float>(i), 0, 0},
                      &viewObject);
    }
    float x() const { return viewObject.transform().localPosition().x; }
    float y() const { return viewObject.transform().localPosition().y; }
    // The window stays where it is on screen whatever the view's position.
    void ExpectWindowFixed() {
        // The left edge is view position + clip offset - half the width: after a drag to -150 that
        // is -150 + 150 - 100 = -100.
        EXPECT_NEAR(view.panel().RootClipRect().x, -100.0f, 1e-3f);
        EXPECT_NEAR(view.panel().RootClipRect().y, -50.0f, 1e-3f);
    }
    // Gives the number of frames run until the spring stopped, or -1 if it still moves after
    // `limit`. The check follows the frame, so a view already at rest gives 1, not 0.
    int SettleFrames(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!view.springing()) return i;
        }
        return -1;
    }
    // Declared before `view`: members are initialised in this order, and `view` is made from it.
    engine::SceneObject& viewObject;
    ScrollView& view;
};

TEST_F(UiScrollViewTest, DraggingMovesTheContentAlongItsAxisOnly) {
    int started = 0;
    int finished = 0;
    view.onDragStarted.Add([&] { ++started; });
    view.onDragFinished.Add([&] { ++finished; });
    Drag({50, 0}, {-100, 30});
    EXPECT_NEAR(x(), -150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_NEAR(view.panel().clipOffset().x, 150.0f, 1e-3f);
    ExpectWindowFixed();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    Frames(30);
    EXPECT_NEAR(x(), -150.0f, 1e-3f) << "still inside the content: no spring";
}

TEST_F(UiScrollViewTest, ContentDraggedPastItsEdgeSpringsBack) {
    Drag({0, 0}, {100, 0});
    EXPECT_TRUE(view.springing());
    EXPECT_GT(x(), 50.0f) << "the spring has only just begun";
    const int frames = SettleFrames(200);
    ASSERT_GT(frames, 0) << "the spring never settled";
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(view.panel().clipOffset().x, 0.0f);
    ExpectWindowFixed();
}

TEST_F(UiScrollViewTest, WithoutRestrictionTheContentStaysWhereItWasDropped) {
    view.SetRestrictWithinPanel(false);
    Drag({0, 0}, {100, 0});
    Frames(10);
    EXPECT_NEAR(x(), 100.0f, 1e-3f);
}

TEST_F(UiScrollViewTest, SpringToGlidesOnUnscaledTimeAndSettlesExactly) {
    int finished = 0;
    view.onSpringFinished.Add([&] { ++finished; });
    rt.time().timeScale = 0.0f;  // a paused game does not stop the UI
    view.SpringTo({-300, 0, 0}, 10.0f);
    Frame();
    EXPECT_LT(x(), 0.0f);
    EXPECT_GT(x(), -300.0f);
    const int frames = SettleFrames(200);
    // 300 points at 1 - e^(-10/60) a frame fall under 0.01 after about 62 frames.
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 80);
    EXPECT_FLOAT_EQ(x(), -300.0f);
    EXPECT_FLOAT_EQ(view.panel().clipOffset().x, 300.0f);
    EXPECT_EQ(finished, 1);
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(UiScrollViewTest, ADragStopsASpring) {
    view.SpringTo({-300, 0, 0}, 10.0f);
    Frames(3);
    // After three frames the view is near -300 * (1 - e^-0.5) = -118. Another 20 points keep it
    // between 0 and -300, so the release has no reason to start a new spring that would hide the
    // result.
    Drag({0, 0}, {-20, 0});
    EXPECT_FALSE(view.springing());
}

TEST_F(UiScrollViewTest, DragAmountPlacesTheContentByFractionsOfItsRange) {
    view.SetDragAmount(1.0f, 0.0f);
    EXPECT_NEAR(x(), -300.0f, 1e-3f);  // the last cell's right edge at the window's
    view.ResetPosition();
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    // The range is content minus window, 500 - 200 = 300 points, so half of it is -150.
    view.SetDragAmount(0.5f, 0.0f);
    EXPECT_NEAR(x(), -150.0f, 1e-3f);
    ExpectWindowFixed();
    EXPECT_EQ(view.ContentBounds(), (Rect{-100, -50, 500, 100}));
    view.SetContentPivot({1, 1});  // the start is the right end
    view.ResetPosition();
    EXPECT_NEAR(x(), -300.0f, 1e-3f);
}

TEST_F(UiScrollViewTest, AButtonInsideDragsTheViewAndOnlyClicksWhenNotDragged) {
    int clicks = 0;
    auto& cell = *viewObject.transform().Find("Cell1");
    cell.gameObject().AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });
    Drag({50, 0}, {-20, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(x(), -70.0f, 1e-3f);
    // The cell moved along with the view, so its centre is now at 50 - 70 = -20.
    Click({50 + x(), 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollViewTest, TheDragGoesOnWhenThePressedRowIsHiddenMidway) {
    auto& cell = *viewObject.transform().Find("Cell1");
    cell.gameObject().AddComponent<engine::Button>();
    int finished = 0;
    view.onDragFinished.Add([&] { ++finished; });
    Press({50, 0});
    MoveTo({0, 0});
    cell.gameObject().SetActive(false);
    // The move counts from the press, including the part made before the row was hidden: 150 - 50
    // = 100.
    MoveTo({150, 0});
    EXPECT_NEAR(x(), 100.0f, 1e-3f);
    Release({150, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(view.springing()) << "pulled past its start: springs back";
}

TEST_F(UiScrollViewTest, TheWindowIsTheHitAreaAndContentOutsideItIsNotHit) {
    int clicks = 0;
    auto& far = *viewObject.transform().Find("Cell4");  // x 300..400: outside the window
    far.gameObject().AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });
    Click({350, 0});
    EXPECT_EQ(clicks, 0);
    // Cell2 lies under x = 150 and the drag ends inside the window, but the press was outside it,
    // and that decides.
    Drag({150, 0}, {90, 0});  // beside the window: nothing moves
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(UiScrollViewTest, VerticalViewsMoveOnlyVertically) {
    view.SetMovement(ScrollView::Movement::Vertical);
    // The content is exactly as tall as the window, so the restriction would pull a vertical move
    // back.
    view.SetRestrictWithinPanel(false);
    Drag({0, 0}, {-80, 40});
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_NEAR(y(), 40.0f, 1e-3f);
}

}  // namespace

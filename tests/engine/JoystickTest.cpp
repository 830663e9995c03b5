// The virtual joystick: direction and dead zone, the drag-end notification sent while the
// final direction still reads, taps, and a hidden joystick mid-drag.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/VirtualJoystick.h"

namespace {

using engine::Vec2;
using engine::VirtualJoystick;

// Sends pointer gestures, and later direct Drag, Release and Tap calls, to a VirtualJoystick and
// logs the notifications that come out. The two handlers copy the direction at the moment they
// run, so a test can tell what a listener sees from what is left once the gesture is over. Presses
// start at y = -200 to land inside the area; y = 200 lies above it.
class JoystickTest : public enginetest::UiTest {
protected:
    // The area covers the lower half of the screen; the radius is 100 points.
    JoystickTest()
        : stick(AddWidget("Joystick", {1280, 360}, {0, -180, 0}).gameObject().AddComponent<VirtualJoystick>()) {
        stick.onDragEnd.Add([this] {
            log.push_back("end");
            endDirection = stick.direction();
        });
        stick.onTap.Add([this] {
            log.push_back("tap");
            tapDirection = stick.direction();
        });
    }
    VirtualJoystick& stick;
    std::vector<std::string> log;
    // No direction is longer than 1, so {9, 9} cannot be mistaken for a reading: a handler that
    // never ran does not pass as one that saw zero.
    Vec2 endDirection{9, 9};
    Vec2 tapDirection{9, 9};
};

// The drag is measured in radii of 100 points. {300, 400} becomes {3, 4}, of length 5, and is cut
// to {0.6, 0.8}; {-30, -40} has length 0.5 and keeps its size. {4, 0} gives 0.04, below the dead
// zone of 0.05, and reads as zero.
TEST_F(JoystickTest, TheDirectionIsTheDragOverTheRadiusAtMostLengthOne) {
    struct Case {
        Vec2 drag;
        Vec2 direction;
    };
    stick.SetDeadZone(0.05f);
    for (const Case& c : {Case{{50, 0}, {0.5f, 0}}, Case{{0, 100}, {0, 1}}, Case{{-30, -40}, {-0.3f, -0.4f}},
                          Case{{300, 400}, {0.6f, 0.8f}}, Case{{4, 0}, {0, 0}}}) {
        Press({0, -200});
        MoveTo(Vec2{0, -200} + c.drag);
        EXPECT_NEAR(stick.direction().x, c.direction.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick.direction().y, c.direction.y, 1e-5f) << c.drag.x << "," << c.drag.y;
        Release(Vec2{0, -200} + c.drag);
        EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    }
}

// The dead zone is a fraction of the radius: 0.45 of 100 points is 45, so a drag of 44 reads zero
// and one of 46 does not.
TEST_F(JoystickTest, TheDeadZoneZeroesSmallDragsAndIsClamped) {
    struct Case {
        float deadZone;
        float drag;
        bool zero;
    };
    // The game's dead zones: 0.05 at the highest sensitivity, 0.45 at the lowest.
    for (const Case& c : {Case{0.05f, 4, true}, Case{0.05f, 6, false}, Case{0.45f, 44, true}, Case{0.45f, 46, false},
                          Case{0.0f, 1, false}}) {
        stick.SetDeadZone(c.deadZone);
        Press({0, -200});
        MoveTo({c.drag, -200});
        EXPECT_EQ(stick.direction() == (Vec2{0, 0}), c.zero) << c.deadZone << " " << c.drag;
        // The dead zone filters direction() only; rawInput() still shows the small drag.
        EXPECT_GT(stick.rawInput().x, 0.0f);
        Release({c.drag, -200});
    }
    // A dead zone out of range is pulled into 0 to 1, but a radius of zero throws, because drags
    // are divided by the radius.
    stick.SetDeadZone(3.0f);
    EXPECT_FLOAT_EQ(stick.deadZone(), 1.0f);
    stick.SetDeadZone(-1.0f);
    EXPECT_FLOAT_EQ(stick.deadZone(), 0.0f);
    EXPECT_THROW(stick.SetRadius(0), std::invalid_argument);
}

TEST_F(JoystickTest, DragEndComesBeforeTheInputClears) {
    stick.SetDeadZone(0.1f);
    Press({0, -200});
    MoveTo({0, -150});
    // Only the offset from the press point counts, not the path: from {0, -200} to {70, -130} is
    // {70, 70}, so {0.7, 0.7}. Its length is about 0.99, just short of being cut.
    MoveTo({70, -130});
    EXPECT_TRUE(stick.dragging());
    Release({70, -130});
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_NEAR(endDirection.x, 0.7f, 1e-5f);
    EXPECT_NEAR(endDirection.y, 0.7f, 1e-5f);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    EXPECT_FALSE(stick.pressed());
}

TEST_F(JoystickTest, ATapReportsATapThenADragEndWithNoDirection) {
    Click({300, -250});
    // The drag end follows a tap too, so an onDragEnd listener must be ready for a zero direction.
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "end"}));
    EXPECT_EQ(tapDirection, (Vec2{0, 0}));
    EXPECT_EQ(endDirection, (Vec2{0, 0}));
}

TEST_F(JoystickTest, TheReleasePointCountsEvenWithoutAMove) {
    Press({0, -200});
    // The release is 100 points above the press, one full radius. It has to update the direction
    // before the drag end is sent, or the listener would read zero.
    Release({0, -100});  // a fast flick: no move event in between
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_NEAR(endDirection.y, 1.0f, 1e-5f);
}

TEST_F(JoystickTest, APressOutsideItsAreaDoesNothing) {
    Click({0, 200});
    EXPECT_TRUE(log.empty());
}

TEST_F(JoystickTest, TheHandleFollowsTheDrag) {
    engine::SceneObject& handle = Object("Handle", &stick.gameObject());
    stick.SetHandle(&handle);
    Press({0, -200});
    MoveTo({-300, -200});
    // The drag is 300 points long, but the handle stops at the radius, 100 points out.
    EXPECT_NEAR(handle.transform().localPosition().x, -100.0f, 1e-4f);
    Release({-300, -200});
    EXPECT_NEAR(handle.transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(JoystickTest, HiddenMidDragItClearsWithoutNotifying) {
    Press({0, -200});
    MoveTo({80, -200});
    // Hiding drops the gesture itself, so the release below belongs to no press. The click after
    // showing it again proves that no stale press blocks the next one.
    stick.gameObject().SetActive(false);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    Release({80, -200});
    EXPECT_TRUE(log.empty());
    stick.gameObject().SetActive(true);
    Click({0, -200});
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "end"}));
}

// Inside the dead zone means below it: a drag that reaches its edge counts.
TEST_F(JoystickTest, TheDeadZonesEdgeIsOutsideIt) {
    struct Case {
        float deadZone;
        Vec2 drag;
        bool zero;
    };
    // 0.25 and 0.5 are exact in binary, so these cases really sit on the edge and not a rounding
    // error beside it. With a dead zone of 0, no drag still reads as zero.
    for (const Case& c : {Case{0.25f, {0.25f, 0}, false}, Case{0.25f, {0.2499f, 0}, true},
                          Case{0.5f, {0, -0.5f}, false}, Case{0.5f, {0, -0.4999f}, true}, Case{0.0f, {0, 0}, true}}) {
        stick.SetDeadZone(c.deadZone);
        // Drag takes its vector in radii, not points.
        stick.Drag(c.drag);
        EXPECT_EQ(stick.direction() == (Vec2{0, 0}), c.zero) << c.deadZone << " " << c.drag.x << "," << c.drag.y;
        stick.Release();
    }
}

// Keys, a pad or a script make the same gesture as a finger, and the same notifications.
TEST_F(JoystickTest, DragReleaseAndTapWithoutAPointerNotifyAsAFingerDoes) {
    stick.SetDeadZone(0.1f);
    stick.Drag({3, 4});
    EXPECT_NEAR(stick.direction().x, 0.6f, 1e-5f) << "cut to length 1";
    stick.Release();
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_NEAR(endDirection.y, 0.8f, 1e-5f);
    EXPECT_EQ(stick.direction(), (Vec2{0, 0}));
    stick.Drag({1, 0});
    // The tap replaces the drag in progress: its {1, 0} is gone before the tap handler reads the
    // direction, and only one drag end follows.
    stick.Tap();
    EXPECT_EQ(log, (std::vector<std::string>{"end", "tap", "end"}));
    EXPECT_EQ(tapDirection, (Vec2{0, 0}));
    EXPECT_EQ(endDirection, (Vec2{0, 0}));
    stick.gameObject().SetActive(false);
    stick.Drag({1, 0});
    stick.Release();
    stick.Tap();
    EXPECT_EQ(log.size(), 3u) << "a hidden joystick takes nothing";
    EXPECT_EQ(stick.rawInput(), (Vec2{0, 0}));
}

}  // namespace

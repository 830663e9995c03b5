// The pointer: one gesture at a time, this frame's events in order, taps told from drags.

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Pointer;
using engine::PointerPhase;
using engine::Vec2;

// Both edges of a quick click must survive within a single frame. A pointer that kept only its
// latest state would show nothing held and lose the click.
TEST(PointerInputTest, APressAndReleaseInOneFrameAreBothSeenInOrder) {
    Pointer p;
    p.Down({10, 20});
    p.Up({10, 20});
    ASSERT_EQ(p.events().size(), 2u);
    EXPECT_EQ(p.events()[0].phase, PointerPhase::Down);
    EXPECT_EQ(p.events()[1].phase, PointerPhase::Up);
    EXPECT_TRUE(p.pressedThisFrame());
    EXPECT_TRUE(p.releasedThisFrame());
    EXPECT_TRUE(p.tappedThisFrame());
    EXPECT_FALSE(p.held());

    // A new frame drops the events and the answers drawn from them.
    p.BeginFrame();
    EXPECT_TRUE(p.events().empty());
    EXPECT_FALSE(p.pressedThisFrame());
    EXPECT_FALSE(p.releasedThisFrame());
    EXPECT_FALSE(p.tappedThisFrame());
}

TEST(PointerInputTest, HeldAcrossFramesUntilReleased) {
    Pointer p;
    p.Down({100, 100});
    p.BeginFrame();
    p.Move({103, 100});
    EXPECT_TRUE(p.held());
    EXPECT_FALSE(p.pressedThisFrame());
    EXPECT_EQ(p.position(), (Vec2{103, 100}));
    EXPECT_EQ(p.pressPosition(), (Vec2{100, 100}));
    p.BeginFrame();
    p.Up({103, 100});
    EXPECT_TRUE(p.releasedThisFrame());
    EXPECT_TRUE(p.tappedThisFrame()) << "3 px of jitter is still a tap";
}

TEST(PointerInputTest, AGestureThatWentBeyondTheThresholdIsNoTapEvenIfItCameBack) {
    Pointer p;
    p.Down({100, 100});
    // One pixel past the threshold, then back to the start. The release point alone would look
    // like a tap, so the pointer has to remember that the gesture once went too far.
    p.Move({100 + Pointer::kDragThreshold + 1, 100});
    p.Move({100, 100});
    p.Up({100, 100});
    EXPECT_TRUE(p.releasedThisFrame());
    EXPECT_FALSE(p.tappedThisFrame());
}

TEST(PointerInputTest, AReleaseFarFromThePressIsNoTap) {
    Pointer p;
    p.Down({0, 0});
    // No Move comes in between, so the release position itself must be measured against the press.
    p.Up({0, 50});
    EXPECT_FALSE(p.tappedThisFrame());
}

TEST(PointerInputTest, EventsOutsideAGestureAreIgnored) {
    Pointer p;
    p.Up({5, 5});  // nothing held
    p.Move({6, 6});
    EXPECT_TRUE(p.events().empty());
    EXPECT_FALSE(p.releasedThisFrame());
    EXPECT_EQ(p.position(), (Vec2{6, 6})) << "a hovering pointer still has a position";
    p.Down({1, 1});
    p.Down({2, 2});  // a second finger: one pointer only
    // The second Down adds no event and leaves the first press position alone.
    ASSERT_EQ(p.events().size(), 1u);
    EXPECT_EQ(p.pressPosition(), (Vec2{1, 1}));
}

TEST(PointerInputTest, InputBeginFrameClearsThePointerToo) {
    engine::Input input;
    input.pointer().Down({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.pointer().events().empty());
    // Only per-frame state is cleared; the press goes on until Up.
    EXPECT_TRUE(input.pointer().held());
}

}  // namespace

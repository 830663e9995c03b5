// Trails: points recorded while emitting, dropped after their time, cleared on demand.

#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/render/TrailRenderer.h"

namespace enginetest {
namespace {

using engine::TrailRenderer;

// Steps a runtime one frame at a time and checks which points a moving trail keeps. Each helper
// call makes its own object and trail, and StepMoving shifts it one unit along x before the frame
// runs, so a point's x tells in which frame it was recorded. Frames must run for points to be
// added or to age out, whereas Clear and SetTime are checked straight after the call.
class TrailTest : public RuntimeTest {
protected:
    TrailRenderer& MakeTrail(float seconds) {
        TrailRenderer& trail = rt.CreateObject("Bullet").AddComponent<TrailRenderer>();
        trail.SetTime(seconds);
        return trail;
    }
    // One frame, with the object moved one unit right first.
    void StepMoving(TrailRenderer& trail) {
        trail.transform().SetPosition(trail.transform().position() + engine::Vec3{1, 0, 0});
        rt.Step(kFrame);
    }
};

TEST_F(TrailTest, KeepsThePointsOfItsTimeOldestFirst) {
    TrailRenderer& trail = MakeTrail(0.25f);  // four frames
    for (int i = 0; i < 10; ++i) StepMoving(trail);
    // After ten moves x is 10; the point at 6 is four frames old, exactly 0.25 s, and is already
    // gone, which leaves 7 to 10.
    ASSERT_EQ(trail.positionCount(), 4u);
    EXPECT_EQ(trail.points().front().position, (engine::Vec3{7, 0, 0}));
    EXPECT_EQ(trail.points().back().position, (engine::Vec3{10, 0, 0}));
}

TEST_F(TrailTest, StandingStillAddsNoPointsAndTheOldOnesFadeDownToOne) {
    TrailRenderer& trail = MakeTrail(0.25f);
    for (int i = 0; i < 3; ++i) StepMoving(trail);
    Steps(2);  // the point of frame 1 is a quarter second old in frame 5
    EXPECT_EQ(trail.positionCount(), 2u);
    // By frame 10 the point at x = 3 is far past its time too, yet the newest point stays.
    Steps(5);
    ASSERT_EQ(trail.positionCount(), 1u);  // one point alone draws nothing
    EXPECT_EQ(trail.points().front().position, (engine::Vec3{3, 0, 0}));
}

TEST_F(TrailTest, NotEmittingAddsNothingAndClearDropsEverything) {
    TrailRenderer& trail = MakeTrail(10.0f);
    for (int i = 0; i < 3; ++i) StepMoving(trail);
    trail.SetEmitting(false);
    for (int i = 0; i < 3; ++i) StepMoving(trail);
    EXPECT_EQ(trail.positionCount(), 3u);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0u);
    trail.SetEmitting(true);
    // Three recorded and three silent moves bring x to 6, so the next recorded point is at 7.
    StepMoving(trail);
    ASSERT_EQ(trail.positionCount(), 1u);
    EXPECT_EQ(trail.points().front().position, (engine::Vec3{7, 0, 0}));
}

TEST_F(TrailTest, ReservedForTheFrameRateTheListNeverGrowsInAFrame) {
    for (const float seconds : {0.15f, 0.25f, 1.0f}) {
        TrailRenderer& trail = MakeTrail(seconds);
        trail.ReserveFor(1.0f / kFrame);
        // A vector that reallocates moves its storage, so an unchanged address after the loop
        // shows that the reserved room was enough.
        const engine::TrailRenderer::Point* room = trail.points().data();
        const int frames = static_cast<int>(seconds / kFrame) * 3;
        size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            StepMoving(trail);
            most = std::max(most, trail.positionCount());
        }
        EXPECT_GE(most, static_cast<size_t>(seconds / kFrame)) << seconds;
        EXPECT_EQ(trail.points().data(), room) << seconds << " s: the list grew";
    }
}

TEST_F(TrailTest, TimeMustBeZeroOrMore) {
    TrailRenderer& trail = MakeTrail(1.0f);
    // The refused value must leave the earlier one in place.
    EXPECT_THROW(trail.SetTime(-1.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(trail.time(), 1.0f);
}

}  // namespace
}  // namespace enginetest

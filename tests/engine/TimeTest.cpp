// The Time facade over the current runtime's clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

namespace enginetest {
namespace {

using engine::Time;

using TimeTest = RuntimeTest;

// Steps a runtime by chosen frame lengths and reads the results through the static Time calls,
// which take their values from the current runtime. Scaled and unscaled time are checked side by
// side, since scale and clamping affect only the former. The last test runs with no runtime at
// all.
TEST_F(TimeTest, FrameValuesAdvanceWithEachStep) {
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0.0f);
    Steps(3, 0.125f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.375);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.375f);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, TheTimeScaleSlowsScaledTimeOnly) {
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // Four frames of 0.25 at half speed add 0.5 to scaled time and 1.0 to unscaled time.
    Steps(4, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    // A scale of zero stops scaled time at 0.5 while unscaled time moves on to 1.25.
    Time::SetTimeScale(0.0f);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.25f);
}

TEST_F(TimeTest, ANegativeTimeScaleIsTreatedAsStopped) {
    // Stored as 0, so game time can never run backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TimeTest, ALongFrameIsClampedInScaledTimeButNotInUnscaledTime) {
    rt.Step(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), engine::FrameTime::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.0f);
}

TEST_F(TimeTest, DeltaTimeIsTheFixedStepInsideFixedUpdateAndTheFrameTimeElsewhere) {
    Recorder& r = AddRecorder(rt.CreateObject("o"), "R");
    std::vector<float> seen;
    r.on["FixedUpdate"] = [&] { seen.push_back(Time::deltaTime()); };
    r.on["Update"] = [&] { seen.push_back(Time::deltaTime()); };
    r.on["LateUpdate"] = [&] { seen.push_back(Time::deltaTime()); };
    // A frame of 0.05 holds two fixed steps of 0.02, with 0.01 left over; Update and LateUpdate
    // then see the whole 0.05.
    rt.Step(0.05f);
    EXPECT_THAT(seen, ::testing::ElementsAre(0.02f, 0.02f, 0.05f, 0.05f));
}

TEST_F(TimeTest, TheFacadeFollowsTheMostRecentLiveRuntime) {
    Steps(2);
    {
        // Becomes current when constructed and hands back to rt when destroyed at the end of the
        // block, so its step must not show in rt's count of 2.
        engine::Runtime inner;
        EXPECT_EQ(engine::Runtime::Current(), &inner);
        EXPECT_EQ(Time::frameCount(), 0u);
        inner.Step(0.5f);
        EXPECT_EQ(Time::frameCount(), 1u);
    }
    EXPECT_EQ(engine::Runtime::Current(), &rt);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST(TimeWithoutRuntimeTest, ReadsZeroWhenNoRuntimeExists) {
    // Holds only if earlier tests destroyed their runtimes, and is why this test does not use the
    // fixture.
    ASSERT_EQ(engine::Runtime::Current(), nullptr);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0u);
    // The scale reads as 1, normal speed, while the other values read as 0.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(3.0f);  // nothing to change; must not crash
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace enginetest

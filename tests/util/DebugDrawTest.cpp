// Debug output: lines, rays, circles and assertion breaks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ScreenEffects.h"
#include "engine/runtime/Runtime.h"
#include "util/AssertHelper.h"
#include "util/DebugHelper.h"
#include "util/LogHelper.h"

namespace og {
namespace {

using engine::LogLevel;
using engine::Vec3;

// For points that come out of sine and cosine, where rounding differs in the last digits. Values
// that are merely passed through are compared exactly instead.
void ExpectVec3Near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Installs a recording debug draw for one test.
class DebugDrawTest : public ::testing::Test {
protected:
    // Both members are built before this body runs, so Install gets the address of a finished
    // object.
    DebugDrawTest() { engine::DebugDraw::Install(&_draw); }
    engine::Runtime _runtime;  // holds the installed draw
    engine::RecordingDebugDraw _draw;
};

TEST_F(DebugDrawTest, DrawLineAndRayBecomeDebugLines) {
    const engine::Color red{1, 0, 0, 1};
    LogHelper::DrawLine({1, 2, 3}, {4, 5, 6}, red, 2.5f, false);
    LogHelper::DrawRay({1, 2, 3}, {0, -2, 1}, red, 0.0f, true);
    ASSERT_EQ(_draw.lines.size(), 2u);
    EXPECT_EQ(_draw.lines[0].start, (Vec3{1, 2, 3}));
    EXPECT_EQ(_draw.lines[0].end, (Vec3{4, 5, 6}));
    EXPECT_EQ(_draw.lines[0].color, red);
    EXPECT_EQ(_draw.lines[0].duration, 2.5f);
    EXPECT_FALSE(_draw.lines[0].depthTest);
    EXPECT_EQ(_draw.lines[1].start, (Vec3{1, 2, 3}));
    // The second argument of DrawRay is an offset, not an end point: {1, 2, 3} + {0, -2, 1} = {1,
    // 0, 4}.
    EXPECT_EQ(_draw.lines[1].end, (Vec3{1, 0, 4}));
    EXPECT_EQ(_draw.lines[1].duration, 0.0f);
    EXPECT_TRUE(_draw.lines[1].depthTest);
    EXPECT_EQ(_draw.breaks, 0);
}

// A false condition logs an error and breaks once. AssertFail logs in the same form but leaves the
// break count at 0.
TEST_F(DebugDrawTest, AssertLogsAndBreaksOnlyWhenFalse) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*run)();
        const char* expectedLine;  // null: nothing logged
        int expectedBreaks;
    };
    const Case cases[] = {
        {"true with message", [] { AssertHelper::Assert(true, "fine"); }, nullptr, 0},
        {"false with message", [] { AssertHelper::Assert(false, "hp below zero"); }, "Assert Failed! hp below zero", 1},
        {"true alone", [] { AssertHelper::Assert(true); }, nullptr, 0},
        {"false alone", [] { AssertHelper::Assert(false); }, "Assert Failed! False", 1},
        {"fail", [] { AssertHelper::AssertFail("unreachable"); }, "Assert Failed! unreachable", 0},
    };
    for (const Case& c : cases) {
        // The recorder lives for the whole test, so its count is reset per case. The log capture
        // is new in each pass and needs no reset.
        _draw.breaks = 0;
        engine::LogCapture log;
        c.run();
        if (c.expectedLine) {
            // Must be an ASSERT: indexing Lines()[0] below needs an entry to be there.
            ASSERT_EQ(log.Lines().size(), 1u) << c.what;
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.what;
            EXPECT_EQ(log.Lines()[0].text, c.expectedLine) << c.what;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.what;
        }
        EXPECT_EQ(_draw.breaks, c.expectedBreaks) << c.what;
    }
}

// A step of 5 degrees gives 360 / 5 = 72 lines, and one extra closing line makes 73.
TEST_F(DebugDrawTest, CirclesAreClosedRingsOf73Lines) {
    struct Case {
        const char* what;
        void (*run)(Vec3, float, engine::Color);
        // The two planes turn differently: in x-z the ring starts at +z and reaches +x after a
        // quarter turn, while in x-y it starts at +y and reaches -x.
        Vec3 at0;   // offset from the centre at 0 degrees, for radius 2
        Vec3 at90;  // and at 90 degrees
    };
    const Case cases[] = {
        {"x-z plane", &DebugHelper::DrawCircle, {0, 0, 2}, {2, 0, 0}},
        {"x-y plane", &DebugHelper::DrawCircle2D, {0, 2, 0}, {-2, 0, 0}},
    };
    const Vec3 center{10, -1, 3};
    const engine::Color green{0, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorded lines pile up across calls, so without this the second case would count 146.
        _draw.lines.clear();
        c.run(center, 2.0f, green);
        ASSERT_EQ(_draw.lines.size(), 73u);
        // Line i starts at the point for 5 * i degrees.
        ExpectVec3Near(_draw.lines[0].start, center + c.at0);
        ExpectVec3Near(_draw.lines[18].start, center + c.at90);
        ExpectVec3Near(_draw.lines[17].end, center + c.at90);
        // Exact comparison: neighbouring lines must share the very same point, not two separately
        // rounded ones.
        for (size_t i = 1; i < 72; ++i) EXPECT_EQ(_draw.lines[i].start, _draw.lines[i - 1].end) << i;
        // The point for 360 degrees closes onto the first, then the extra line goes back to it.
        ExpectVec3Near(_draw.lines[71].end, center + c.at0);
        EXPECT_EQ(_draw.lines[72].start, _draw.lines[71].end);
        EXPECT_EQ(_draw.lines[72].end, _draw.lines[0].start);
        for (const engine::DebugLine& line : _draw.lines) {
            EXPECT_NEAR(Vec3::Distance(line.start, center), 2.0f, 1e-5f);
            EXPECT_EQ(line.color, green);
            // The call passes no duration, so this value comes from the circle functions
            // themselves.
            EXPECT_EQ(line.duration, 1.0f);
        }
    }
}

}  // namespace
}  // namespace og

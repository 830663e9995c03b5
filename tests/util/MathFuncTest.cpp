/*
 * Checks number helpers for percentages, divisors, angles, vectors, random ranges and directions.
 * The expected values pin down details that a rewrite could easily change: the precision of each
 * overload, truncation toward zero, 32-bit wrapping and which end of a range is excluded. Results
 * of trigonometry and interpolation are compared with a tolerance, while integer results must
 * match exactly. Random tests use fixed seeds, so they give the same outcome on each run, and one
 * of them follows a second generator with the same seed to predict the value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

#include "support/VecExpect.h"
#include "util/MathFunc.h"

namespace og {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void ExpectVec3Near(Vec3 actual, Vec3 expected) { og::test::ExpectNear(actual, expected, 1e-5f); }

TEST(MathFuncPercent, TruncatesInTheirOwnPrecision) {
    // The calls run while the table is being built, so rows can mix overloads with different
    // return types. int64_t holds the int results without loss.
    struct Case {
        const char* what;
        int64_t actual;
        int64_t expected;
    };
    // Int arguments are computed in single precision and int64_t arguments in double, and neither
    // is the higher one in general: 29 of 100 gives 29 and 28, but 53 of 100 gives 52 and 53.
    // Division by zero yields infinity or NaN, and converting those to int directly is undefined
    // in C++, so the results are fixed as the int limits and 0.
    const Case cases[] = {
        {"int 1/3", MathFunc::GetPercent(1, 3), 33},
        {"int 2/3 truncates", MathFunc::GetPercent(2, 3), 66},
        {"int negative truncates toward zero", MathFunc::GetPercent(-2, 3), -66},
        {"int over 100", MathFunc::GetPercent(5, 2), 250},
        // 0.29f * 100 rounds to 29 in single precision; in double it stays below 29.
        {"int 29/100 single precision", MathFunc::GetPercent(29, 100), 29},
        {"int64 29/100 double precision", MathFunc::GetPercent(int64_t{29}, int64_t{100}), 28},
        {"int 53/100 single precision", MathFunc::GetPercent(53, 100), 52},
        {"int64 53/100 double precision", MathFunc::GetPercent(int64_t{53}, int64_t{100}), 53},
        {"int64 beyond int range of inputs", MathFunc::GetPercent(int64_t{3'000'000'000}, int64_t{6'000'000'000}), 50},
        {"zero target saturates high", MathFunc::GetPercent(1, 0), INT_MAX},
        {"zero target saturates low", MathFunc::GetPercent(-1, 0), INT_MIN},
        {"zero over zero is 0", MathFunc::GetPercent(0, 0), 0},
        {"value int 7*50%", MathFunc::GetValuePercent(7, 50), 3},
        {"value int negative", MathFunc::GetValuePercent(-7, 50), -3},
        // 316761 * 59 / 100 = 186888.99: single precision rounds up to 186889 before truncation.
        {"value int single precision", MathFunc::GetValuePercent(316761, 59), 186889},
        {"value int64 double precision", MathFunc::GetValuePercent(int64_t{316761}, 59), 186888},
        {"value int64 large", MathFunc::GetValuePercent(int64_t{10'000'000'000'000}, 30), 3'000'000'000'000},
        {"value float*int truncates", MathFunc::GetValuePercent(2.5f, 50), 1},
        {"value float*int negative", MathFunc::GetValuePercent(-2.5f, 50), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// With both arguments float the fraction survives: -3 * 12.5 / 100 = -0.375.
TEST(MathFuncPercent, FloatPercentIsNotTruncated) {
    EXPECT_FLOAT_EQ(MathFunc::GetValuePercent(2.5f, 50.0f), 1.25f);
    EXPECT_FLOAT_EQ(MathFunc::GetValuePercent(-3.0f, 12.5f), -0.375f);
}

TEST(MathFuncInteger, GcdAndLcm) {
    struct Case {
        int a;
        int b;
        int gcd;
        int lcm;
    };
    // For (-4, 6) the remainders run -4, 2, 0, which leaves 2, and the multiple is -24 / 2 = -12.
    // For (4, -6) they run 4, -2, 0, which leaves -2. Two zeros have divisor 0, so the multiple
    // must be 0 without dividing by it. In the last row 1410065408 / 100000 truncates to 14100.
    const Case cases[] = {
        {12, 18, 6, 36},
        {18, 12, 6, 36},
        {7, 0, 7, 0},
        {0, 7, 7, 0},
        {4, 6, 2, 12},
        {0, 0, 0, 0},
        {17, 5, 1, 85},
        // Truncating remainder: the sign of the result follows the last divisor.
        {-4, 6, 2, -12},
        {4, -6, -2, 12},
        {INT_MIN, -1, -1, INT_MIN},
        // The product wraps in 32 bits before the division: 10^10 mod 2^32 = 1410065408.
        {100000, 100000, 100000, 14100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathFunc::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(MathFunc::LCM(c.a, c.b), c.lcm) << c.a << ", " << c.b;
    }
}

// Full turns come out as 0, not 360, and the tolerance is too small to confuse the two. Example:
// -720.5 + 3 * 360 = 359.5.
TEST(MathFuncAngle, WrapAngle) {
    struct Case {
        float angle;
        float expected;
    };
    const Case cases[] = {
        {-30.0f, 330.0f}, {720.0f, 0.0f},    {360.0f, 0.0f}, {-360.0f, 0.0f}, {0.0f, 0.0f},
        {359.5f, 359.5f}, {-720.5f, 359.5f}, {725.0f, 5.0f}, {90.0f, 90.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(MathFunc::WrapAngle(c.angle), c.expected, 1e-3f) << c.angle;
}

// Near 1e10 neighbouring floats are 1024 apart, so adding 360 rounds back to the same number and a
// loop stepping by 360 would never finish. At this size the exact angle means little, so the test
// asks for the range, with 360 itself allowed.
TEST(MathFuncAngle, WrapAngleEndsForAnglesTooLargeToStepBy360) {
    const float wrapped = MathFunc::WrapAngle(-1e10f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LE(wrapped, 360.0f);
}

// Only x and z count: the differences 3 and 4 give a length of 5, and the height difference of -8
// plays no part.
TEST(MathFuncVector, MagnitudeXIgnoresHeight) {
    EXPECT_FLOAT_EQ(MathFunc::MagnitudeX({1, 5, 2}, {4, -3, 6}), 5.0f);
    EXPECT_FLOAT_EQ(MathFunc::MagnitudeX({1, 5, 2}, {1, -100, 2}), 0.0f);
}

// The result depends on whether the target's x is greater than the source's. Equal x counts as not
// greater and gives the turned rotation; y and z have no influence.
TEST(MathFuncVector, GetQuaternionFacesRightOrTurnsAround) {
    const Quat turned = Quat::Euler(0, 180, 0);
    struct Case {
        Vec3 target;
        Vec3 source;
        Quat expected;
    };
    const Case cases[] = {
        {{2, 0, 0}, {1, 0, 0}, Quat::Identity()}, {{2, 50, -3}, {1, 0, 0}, Quat::Identity()},
        {{0, 1, 0}, {1, 0, 0}, turned},           {{1, 5, 0}, {1, 0, 0}, turned},  // straight up: x is 0, not greater
        {{3, 3, 3}, {3, 3, 3}, turned},                                            // zero difference
    };
    for (const Case& c : cases) {
        const Quat q = MathFunc::GetQuaternion(c.target, c.source);
        EXPECT_TRUE(q.ApproxEquals(c.expected)) << c.target.x << "," << c.target.y << "," << c.target.z;
    }
    // The turn really is 180 degrees about y: +x maps to -x.
    ExpectVec3Near(turned * Vec3{1, 0, 0}, {-1, 0, 0});
}

TEST(MathFuncVector, Bezier3) {
    // A zero first point adds nothing at any weight, so the last check below passes {1, 1, 1}
    // instead to make that weight visible: 0.5625 + 0.75 + 0.25 = 1.5625 for x.
    const Vec3 p1{0, 0, 0};
    const Vec3 p2{2, 4, 0};
    const Vec3 p3{4, 0, -8};
    ExpectVec3Near(MathFunc::Bezier3(p1, p2, p3, 0.0f), p1);
    ExpectVec3Near(MathFunc::Bezier3(p1, p2, p3, 1.0f), p3);
    // 0.25 p1 + 0.5 p2 + 0.25 p3
    ExpectVec3Near(MathFunc::Bezier3(p1, p2, p3, 0.5f), {2, 2, -2});
    // 0.5625 p1 + 0.375 p2 + 0.0625 p3
    ExpectVec3Near(MathFunc::Bezier3({1, 1, 1}, p2, p3, 0.25f), {1.5625f, 2.0625f, 0.0625f});
}

// The upper bound is excluded, so the range from 5 to 6 holds just the 5.
TEST(MathFuncRandom, SingleValueRangeAlwaysGivesMin) {
    engine::Random rand(42);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(MathFunc::Random(5, 6, rand), 5);
}

TEST(MathFuncRandom, StaysInRangeAndReachesBothEnds) {
    engine::Random rand(7);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int64_t value = MathFunc::Random(-3, 4, rand);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    // From -3 up to but not including 4 there are seven values, and all must have turned up.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(MathFuncRandom, ReadsEightLittleEndianBytesAsSignedValue) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Two generators with the same seed give the same stream, so the copy reveals the number
        // that Random is about to draw.
        engine::Random rand(seed);
        engine::Random copy(seed);
        const auto a = static_cast<int64_t>(copy.NextU64());  // NextBytes hands out a word low byte first
        const int64_t min = -1'000'000;
        const int64_t max = 1'000'003;
        // The remainder takes the sign of a, so its absolute value is added to min. It is smaller
        // in size than the span of 2,000,003, which keeps the negation from overflowing and the
        // result below max.
        const int64_t remainder = a % (max - min);
        EXPECT_EQ(MathFunc::Random(min, max, rand), min + (remainder < 0 ? -remainder : remainder)) << seed;
        // Exactly 8 bytes were drawn: both generators are at the same place.
        EXPECT_EQ(rand.NextU64(), copy.NextU64()) << seed;
    }
}

// The span is 2^64 - 1, too large for int64_t, so a plain signed subtraction of the bounds would
// be undefined. No lower check is needed, because no int64_t lies below the minimum.
TEST(MathFuncRandom, FullRangeIsDefined) {
    engine::Random rand(3);
    for (int i = 0; i < 100; ++i) {
        const int64_t value = MathFunc::Random(INT64_MIN, INT64_MAX, rand);
        EXPECT_LT(value, INT64_MAX);
    }
}

TEST(MathFuncDirection, DirectionAngle) {
    struct Case {
        Vec2 direction;
        float degree;
    };
    // The angle is measured from +y, counterclockwise positive, which is the usual angle from +x
    // minus 90. For {-1, 0} that is 180 - 90 = 90, and for {0, -1} it is -90 - 90 = -180. The zero
    // vector counts as angle 0 and so gives -90.
    const Case cases[] = {
        {{0, 1}, 0.0f}, {{1, 0}, -90.0f}, {{-1, 0}, 90.0f}, {{0, -1}, -180.0f}, {{1, 1}, -45.0f}, {{0, 0}, -90.0f},
    };
    for (const Case& c : cases) {
        // A start value that no row expects, so an output left unwritten shows up as a failure.
        float degree = 1234.0f;
        const Quat q = MathFunc::DirectionAngle(c.direction, degree);
        EXPECT_NEAR(degree, c.degree, 1e-4f) << c.direction.x << "," << c.direction.y;
        EXPECT_TRUE(q.ApproxEquals(Quat::AroundZ(c.degree))) << c.direction.x << "," << c.direction.y;
        EXPECT_TRUE(MathFunc::DirectionAngle(c.direction).ApproxEquals(q));
    }
    // The rotation turns +y onto the direction.
    ExpectVec3Near(MathFunc::DirectionAngle(Vec2{1, 0}) * Vec3::Up(), {1, 0, 0});
    EXPECT_TRUE(MathFunc::DirectionAngle(Vec2{0, 1}).ApproxEquals(Quat::Identity()));
}

// The direction runs from the first point to the second, and its length does not matter: {0, 2}
// points up and needs no turn, {2, 0} points right and needs -90 degrees.
TEST(MathFuncDirection, DirectionAngleBetweenPoints) {
    EXPECT_TRUE(MathFunc::DirectionAngle(Vec2{1, 1}, Vec2{1, 3}).ApproxEquals(Quat::Identity()));
    EXPECT_TRUE(MathFunc::DirectionAngle(Vec2{1, 1}, Vec2{3, 1}).ApproxEquals(Quat::AroundZ(-90)));
}

// Here 0 degrees points along +x, not +y as in DirectionAngle, so feeding the angle of one into
// the other is off by a quarter turn.
TEST(MathFuncDirection, AngleToDirection) {
    struct Case {
        float angle;
        Vec2 expected;
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {-90, {0, -1}}, {45, {0.70710677f, 0.70710677f}}};
    for (const Case& c : cases) {
        const Vec2 v = MathFunc::AngleToDirection(c.angle);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6f) << c.angle;
        EXPECT_NEAR(v.y, c.expected.y, 1e-6f) << c.angle;
    }
}

}  // namespace
}  // namespace og

// Vectors and rotations: Euler angle conventions and their round trip.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "support/VecExpect.h"

namespace {

using engine::Quat;
using engine::Vec3;

using og::test::ExpectNear;

// Distance between two angles in degrees, across the 0/360 seam.
float AngleGap(float a, float b) {
    // fmod brings the difference below 360 and the next line takes the shorter way round: 359.9
    // and 0.1 differ by 359.8, which gives a gap of 0.2.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    // z first turns x into y, then x turns y into z.
    ExpectNear(Quat::Euler(90, 0, 90) * Vec3{1, 0, 0}, {0, 0, 1});
    // x first turns y into z, then y turns z into x.
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3{0, 1, 0}, {1, 0, 0});
}

TEST(MathTest, HalfTurnAboutY) {
    const Quat q = Quat::Euler(0, 180, 0);
    ExpectNear(q * Vec3{1, 0, 0}, {-1, 0, 0});
    ExpectNear(q * Vec3{0, 0, 1}, {0, 0, -1});
    ExpectNear(q * Vec3{0, 1, 0}, {0, 1, 0});
    // The same half turn can be written as 180 about x and 180 about z. The checks pin down the
    // form that uses y alone.
    const Vec3 e = q.EulerAngles();
    EXPECT_LT(AngleGap(e.x, 0), 1e-3f);
    EXPECT_LT(AngleGap(e.y, 180), 1e-3f);
    EXPECT_LT(AngleGap(e.z, 0), 1e-3f);
}

// Input angles may be negative or beyond 360. unique is false where another triple describes the
// same rotation and may come back instead: {120, 0, 0} equals {60, 180, 180}. Such cases leave
// expected empty, and only the rotation is compared.
struct EulerCase {
    Vec3 angles;
    Vec3 expected;  // what EulerAngles gives back, when it is unique
    bool unique;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerAnglesGiveTheSameRotationBack) {
    const Vec3 in = GetParam().angles;
    const Quat q = Quat::Euler(in.x, in.y, in.z);
    const Vec3 out = q.EulerAngles();
    // The range is half open: a full turn has to come back as 0, not 360.
    for (const float a : {out.x, out.y, out.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    const Quat back = Quat::Euler(out.x, out.y, out.z);
    // Where three axes land fixes a rotation completely. Comparing them also avoids the sign of
    // the quaternion, as q and -q turn vectors alike.
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(back * axis, q * axis, 2e-5f);
    if (GetParam().unique) {
        EXPECT_LT(AngleGap(out.x, GetParam().expected.x), 1e-2f);
        EXPECT_LT(AngleGap(out.y, GetParam().expected.y), 1e-2f);
        EXPECT_LT(AngleGap(out.z, GetParam().expected.z), 1e-2f);
    }
}

// The cases close in on the pole at x = 90: at 89.5 the three angles must still come back one by
// one, at 89.95 only the rotation must. The last case wraps each angle: 400 to 40, -20 to 340 and
// 725 to 5.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, true}, EulerCase{{30, 45, 60}, {30, 45, 60}, true},
                      EulerCase{{-30, -45, -60}, {330, 315, 300}, true}, EulerCase{{0, 0, 270}, {0, 0, 270}, true},
                      EulerCase{{10, 200, 350}, {10, 200, 350}, true}, EulerCase{{0, 90, 0}, {0, 90, 0}, true},
                      EulerCase{{45, 0, 0}, {45, 0, 0}, true}, EulerCase{{80, 10, 20}, {80, 10, 20}, true},
                      EulerCase{{89, 30, 40}, {89, 30, 40}, true}, EulerCase{{89.5f, 30, 40}, {89.5f, 30, 40}, true},
                      EulerCase{{-89.7f, 10, 20}, {270.3f, 10, 20}, true}, EulerCase{{89.95f, 120, -75}, {}, false},
                      EulerCase{{90, 30, 20}, {}, false}, EulerCase{{-90, 0, 45}, {}, false},
                      EulerCase{{120, 0, 0}, {}, false}, EulerCase{{180, 0, 0}, {}, false},
                      EulerCase{{400, -20, 725}, {40, 340, 5}, true}));

// With x at 90, y and z turn about the same line, so only their difference can be recovered: 30 -
// 20 = 10, given to y while z reads 0.
TEST(MathTest, AtAPoleTheTurnIsReportedAboutY) {
    const Vec3 e = Quat::Euler(90, 30, 20).EulerAngles();
    EXPECT_LT(AngleGap(e.x, 90), 1e-2f);
    EXPECT_LT(AngleGap(e.z, 0), 1e-2f);
    EXPECT_LT(AngleGap(e.y, 10), 1e-2f);
}

TEST(MathTest, AQuatTimesItsInverseIsTheIdentity) {
    const Quat q = Quat::Euler(12, 34, 56);
    EXPECT_TRUE((q * q.Inverse()).ApproxEquals(Quat::Identity()));
    // Guards the line above: a comparison that accepted everything would fail here.
    EXPECT_FALSE(q.ApproxEquals(Quat::Identity()));
    ExpectNear(q.Inverse() * (q * Vec3{3, -1, 2}), {3, -1, 2});
}

// The axis has length 5; without scaling it to 1 the result would not be a pure rotation.
TEST(MathTest, AngleAxisNormalisesTheAxis) { ExpectNear(Quat::AngleAxis(90, {0, 0, 5}) * Vec3{1, 0, 0}, {0, 1, 0}); }

TEST(MathTest, NormalizedKeepsZeroAtZero) {
    // Dividing by a zero length would give NaN, so the zero vector is a case of its own.
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    ExpectNear(Vec3{3, 0, 4}.Normalized(), {0.6f, 0, 0.8f});
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

}  // namespace

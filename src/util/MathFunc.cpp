/*
 * Carries out percentage, integer, angle and curve arithmetic as stateless functions. The
 * percentage forms that return an integer compute in float or double and finish in Truncate, which
 * keeps the final conversion defined for infinities and NaN. LCM builds on GCD, and the
 * DirectionAngle overloads all end in the one that reports degrees. Random changes nothing but the
 * generator it is handed.
 */
#include "util/MathFunc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace og {

namespace {

// Toward zero, saturating at the ends of Int; NaN gives 0.
template <class Int, class Real>
Int Truncate(Real value) {
    using Limits = std::numeric_limits<Int>;
    // NaN has to go first: it fails both range comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<Real>(Limits::min())) return Limits::min();
    // INT_MAX becomes 2147483648.0f as a float, one more than int holds, so equality must saturate
    // too.
    if (value >= static_cast<Real>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

}  // namespace

int MathFunc::GetPercent(int curr, int target) {
    // 1 of 3 gives 33; 5 of 0 is infinite and gives INT_MAX; 0 of 0 is NaN and gives 0.
    return Truncate<int>(static_cast<float>(curr) / static_cast<float>(target) * 100.0f);
}

int MathFunc::GetPercent(int64_t curr, int64_t target) {
    return Truncate<int>(static_cast<double>(curr) / static_cast<double>(target) * 100.0);
}

int MathFunc::GetValuePercent(int target, int percent) {
    return Truncate<int>(static_cast<float>(target) * static_cast<float>(percent) / 100.0f);
}

int64_t MathFunc::GetValuePercent(int64_t target, int percent) {
    return Truncate<int64_t>(static_cast<double>(target) * percent / 100.0);
}

int MathFunc::GetValuePercent(float target, int percent) {
    return Truncate<int>(static_cast<float>(percent) * target / 100.0f);
}

float MathFunc::GetValuePercent(float target, float percent) { return target * percent / 100.0f; }

int MathFunc::GCD(int a, int b) {
    // GCD(12, 18) steps through (18, 12), (12, 6) and (6, 0) to 6, while GCD(4, -6) ends at -2.
    while (b != 0) {
        // x % -1 is 0 for every x; asking the CPU overflows for INT_MIN.
        const int remainder = b == -1 ? 0 : a % b;
        a = b;
        b = remainder;
    }
    return a;
}

int MathFunc::LCM(int a, int b) {
    const int gcd = GCD(a, b);
    if (gcd == 0) return 0;
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    // Dividing in 64 bits keeps a wrapped product of INT_MIN over a gcd of -1 from overflowing.
    return static_cast<int32_t>(static_cast<int64_t>(product) / gcd);
}

float MathFunc::WrapAngle(float angle) {
    while (angle < 0.0f) {
        const float next = angle + 360.0f;
        // Far from zero a float cannot move by 360; the remainder below finishes the job.
        if (next == angle) break;
        angle = next;
    }
    return std::clamp(angle - std::floor(angle / 360.0f) * 360.0f, 0.0f, 360.0f);
}

float MathFunc::MagnitudeX(engine::Vec3 from, engine::Vec3 to) {
    return engine::Vec3{from.x - to.x, 0.0f, from.z - to.z}.Length();
}

engine::Quat MathFunc::GetQuaternion(engine::Vec3 target, engine::Vec3 source) {
    const engine::Vec3 direction = (target - source).Normalized();
    return direction.x > 0.0f ? engine::Quat::Identity() : engine::Quat::Euler(0.0f, 180.0f, 0.0f);
}

engine::Vec3 MathFunc::Bezier3(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float mu) {
    const float rest = 1.0f - mu;
    return p1 * (rest * rest) + p2 * (2.0f * rest * mu) + p3 * (mu * mu);
}

int64_t MathFunc::Random(int64_t min, int64_t max, engine::Random& rand) {
    uint8_t bytes[8];
    rand.NextBytes(bytes, sizeof bytes);
    uint64_t raw = 0;
    // Assembling from the last byte down makes bytes[0] the lowest on any host, so equal bytes
    // give equal values.
    for (int i = 7; i >= 0; --i) raw = (raw << 8) | bytes[i];
    const auto a = static_cast<int64_t>(raw);
    // |a mod span| equals |a| mod span for the truncating remainder; unsigned arithmetic
    // keeps INT64_MIN and spans wider than int64 defined.
    const uint64_t magnitude = a < 0 ? 0 - raw : raw;
    // With min 10, max 13 and a raw value of -7, span is 3, magnitude 7, and the result 10 + 1 =
    // 11.
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + magnitude % span);
}

engine::Quat MathFunc::DirectionAngle(engine::Vec2 direction) {
    float degree = 0.0f;
    return DirectionAngle(direction, degree);
}

engine::Quat MathFunc::DirectionAngle(engine::Vec2 direction, float& outDegree) {
    // atan2 measures from +x, so 90 is taken off to measure from +y: (0, 1) gives 0 and (1, 0)
    // gives -90.
    outDegree = std::atan2(direction.y, direction.x) * engine::kRad2Deg - 90.0f;
    return engine::Quat::AroundZ(outDegree);
}

engine::Quat MathFunc::DirectionAngle(engine::Vec2 from, engine::Vec2 to) { return DirectionAngle(to - from); }

engine::Vec2 MathFunc::AngleToDirection(float angle) {
    const float radians = angle * engine::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace og

#pragma once
// Percentages, integer maths, angles and curves used by the play field and the UI.
// Each formula keeps its own precision (single or double); "truncate" means toward zero.
// A truncated result that does not fit (a zero divisor) saturates, and NaN gives 0.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace og {

class MathFunc {
public:
    // truncate(float(curr) / float(target) * 100), single precision.
    static int GetPercent(int curr, int target);
    // truncate(double(curr) / double(target) * 100), double precision.
    static int GetPercent(int64_t curr, int64_t target);

    // truncate(float(target) * float(percent) / 100).
    static int GetValuePercent(int target, int percent);
    // truncate(double(target) * percent / 100).
    static int64_t GetValuePercent(int64_t target, int percent);
    // truncate(percent * target / 100), single precision.
    static int GetValuePercent(float target, int percent);
    // target * percent / 100, not truncated.
    static float GetValuePercent(float target, float percent);

    // value + amount, held within lo..hi instead of overflowing.
    static int SaturatingAdd(int value, int64_t amount, int lo = INT32_MIN, int hi = INT32_MAX) {
        const int64_t sum = static_cast<int64_t>(value) + amount;
        return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
    }

    // Euclid with the truncating remainder; GCD(a, 0) is a. The sign follows the last divisor.
    static int GCD(int a, int b);
    // a * b / GCD(a, b) with the product wrapping in 32 bits; 0 when both are zero.
    static int LCM(int a, int b);

    // Degrees into [0, 360).
    static float WrapAngle(float angle);
    // Distance between the points in the x-z plane (y ignored).
    static float MagnitudeX(engine::Vec3 from, engine::Vec3 to);
    // Identity when target lies to the +x side of source, else 180 degrees about y.
    static engine::Quat GetQuaternion(engine::Vec3 target, engine::Vec3 source);
    // Quadratic Bezier point at mu (0 gives p1, 1 gives p3).
    static engine::Vec3 Bezier3(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float mu);
    // A value in [min, max - 1] from 8 bytes of `rand`; requires max > min.
    static int64_t Random(int64_t min, int64_t max, engine::Random& rand);

    // Rotation about z that turns +y onto `direction`.
    static engine::Quat DirectionAngle(engine::Vec2 direction);
    // The same; `outDegree` receives the angle in degrees.
    static engine::Quat DirectionAngle(engine::Vec2 direction, float& outDegree);
    // The rotation for the direction from `from` to `to`.
    static engine::Quat DirectionAngle(engine::Vec2 from, engine::Vec2 to);
    // Unit vector at `angle` degrees counter-clockwise from +x.
    static engine::Vec2 AngleToDirection(float angle);
};

}  // namespace og

/*
 * Approximates a circle by rotating a start direction about an axis and joining the resulting
 * points with lines sent through LogHelper. The two public methods differ only in the start
 * direction and axis they pass, and those must be perpendicular for the points to lie on a full
 * circle around the centre.
 */
#include "util/DebugHelper.h"

#include <array>

#include "util/LogHelper.h"

namespace og {

namespace {

constexpr int kStepDegrees = 5;
// 360 / 5 + 1 = 73 points, which give 72 joining lines.
constexpr int kPointCount = 360 / kStepDegrees + 1;  // both 0 and 360
constexpr float kLineSeconds = 1.0f;

// Lines through the points at 0, 5, ..., 360 degrees, then one closing line back to the first.
void DrawRotatedCircle(engine::Vec3 centerPos, float radius, engine::Color color, engine::Vec3 start,
                       engine::Vec3 axis) {
    std::array<engine::Vec3, kPointCount> points;
    for (int i = 0; i < kPointCount; ++i) {
        const auto degrees = static_cast<float>(i * kStepDegrees);
        // The start direction has length one, so scaling after the rotation puts the point at
        // `radius` from the centre.
        points[i] = centerPos + engine::Quat::AngleAxis(degrees, axis) * start * radius;
    }
    for (int i = 1; i < kPointCount; ++i) LogHelper::DrawLine(points[i - 1], points[i], color, kLineSeconds, true);
    LogHelper::DrawLine(points.back(), points.front(), color, kLineSeconds, true);
}

}  // namespace

void DebugHelper::DrawCircle(engine::Vec3 centerPos, float radius, engine::Color color) {
    DrawRotatedCircle(centerPos, radius, color, engine::Vec3::Forward(), engine::Vec3::Up());
}

void DebugHelper::DrawCircle2D(engine::Vec3 centerPos, float radius, engine::Color color) {
    DrawRotatedCircle(centerPos, radius, color, engine::Vec3::Up(), engine::Vec3::Forward());
}

}  // namespace og

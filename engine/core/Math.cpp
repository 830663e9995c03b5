#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vec3 q{x, y, z};
    const Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)};
    return {v.x + w * t.x + (q.y * t.z - q.z * t.y), v.y + w * t.y + (q.z * t.x - q.x * t.z),
            v.z + w * t.z + (q.x * t.y - q.y * t.x)};
}

namespace {
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f || r == 0.0f ? 0.0f : r;  // also turns -0 into 0
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz, worked in double. x comes from atan2 rather than
    // asin, and z from what is left once the x and y turns are undone, so angles close to a
    // quarter turn about x still give the same rotation back.
    const double qx = x, qy = y, qz = z, qw = w;
    const double sinX = 2.0 * (qw * qx - qy * qz);
    const double cosX = std::hypot(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    const double ex = std::atan2(sinX, cosX);
    // At the pole only y - z is defined: report it all as y, with z zero.
    const double ey = cosX > 1e-5 ? std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy))
                                  : std::atan2(2.0 * (qw * qy - qx * qz), 1.0 - 2.0 * (qy * qy + qz * qz));
    // rest = Rx(ex)^-1 * Ry(ey)^-1 * q, a turn about z; only its z and w parts are needed.
    const double sy = std::sin(ey / 2), cy = std::cos(ey / 2);
    const double sx = std::sin(ex / 2), cx = std::cos(ex / 2);
    const double tx = cy * qx - sy * qz, ty = cy * qy - sy * qw, tz = cy * qz + sy * qx, tw = cy * qw + sy * qy;
    const double ez = 2.0 * std::atan2(cx * tz - sx * ty, cx * tw + sx * tx);
    constexpr double kToDegrees = 57.29577951308232;
    return {WrapDegrees(static_cast<float>(ex * kToDegrees)), WrapDegrees(static_cast<float>(ey * kToDegrees)),
            WrapDegrees(static_cast<float>(ez * kToDegrees))};
}

bool Quat::ApproxEquals(Quat o, float eps) const {
    const float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    return std::fabs(std::fabs(dot) - 1.0f) < eps;
}

}  // namespace engine

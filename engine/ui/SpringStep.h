#pragma once
// One frame of the UI's springs: the distance left shrinks by the factor e^(-strength·dt),
// and within 0.01 points the target counts as reached (and is returned exactly).

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline Vec3 SpringStep(Vec3 current, Vec3 target, float strength, float dt, bool& arrived) {
    const Vec3 next = current + (target - current) * (1.0f - std::exp(-strength * dt));
    arrived = (target - next).Length() < 0.01f;
    return arrived ? target : next;
}

}  // namespace engine

#pragma once
// Debug circles for the scene view, each drawn as 73 one-second lines.

#include "engine/core/Math.h"

namespace og {

class DebugHelper {
public:
    // Circle in the x-z plane: forward rotated about y in 5-degree steps.
    static void DrawCircle(engine::Vec3 centerPos, float radius, engine::Color color);
    // Circle in the x-y plane: up rotated about z in 5-degree steps.
    static void DrawCircle2D(engine::Vec3 centerPos, float radius, engine::Color color);
};

}  // namespace og

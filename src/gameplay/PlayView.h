#pragma once
// What the main camera shows of the play field, in world units about the planet. Walls,
// held tutorial units and whatever else must stay in sight derive from it.

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace og::PlayView {

// Half the width and height of what `camera` shows at that orthographic size.
engine::Vec2 HalfSize(const engine::Camera& camera, float orthographicSize);
// How far from the centre a point can lie in any direction and still be seen.
float InscribedRadius(const engine::Camera& camera, float orthographicSize);

}  // namespace og::PlayView

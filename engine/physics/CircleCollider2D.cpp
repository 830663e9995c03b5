/*
 * Checks a new radius before storing it, so a throw changes nothing, then reports the change.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument("circle collider radius must be 0 or more");
    _radius = radius;
    MarkShapeChanged();
}

}  // namespace engine

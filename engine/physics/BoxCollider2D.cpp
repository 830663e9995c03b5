/*
 * Checks a new box size, stores it and reports the change; a rejected size leaves the old one in
 * place.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    const auto valid = [](float side) { return std::isfinite(side) && side >= 0.0f; };
    if (!valid(size.x) || !valid(size.y)) throw std::invalid_argument("box collider sides must be 0 or more");
    _size = size;
    MarkShapeChanged();
}

}  // namespace engine

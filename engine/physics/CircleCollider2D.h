#pragma once
// A trigger circle around the offset point.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(ColliderShape2D::Kind::Circle) {}

    // In local units; scaled by the larger of the object's x and y scale. Throws
    // std::invalid_argument for a negative or non-finite radius.
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void FillShape(ColliderShape2D& shape) const override { shape.radius = _radius; }

private:
    float _radius = 0.5f;
};

}  // namespace engine

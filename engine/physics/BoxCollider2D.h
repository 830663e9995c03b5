#pragma once
// A trigger rectangle centred on the offset point, turning with its object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(ColliderShape2D::Kind::Box) {}

    // Full width and height in local units, scaled with the object. Throws
    // std::invalid_argument for a negative or non-finite side.
    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void FillShape(ColliderShape2D& shape) const override { shape.size = _size; }

private:
    Vec2 _size{1, 1};
};

}  // namespace engine

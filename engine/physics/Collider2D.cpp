#include "engine/physics/Collider2D.h"

#include "engine/runtime/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetFilter(uint16_t category, uint16_t mask) {
    _category = category;
    _mask = mask;
    if (_body) PhysicsWorld::Refilter(*this);
}

Vec2 Collider2D::WorldCenter() const { return transform().TransformPoint(Vec3(_offset)).XY(); }

ColliderShape2D Collider2D::shape() const {
    ColliderShape2D shape;
    shape.kind = _kind;
    shape.offset = _offset;
    FillShape(shape);
    return shape;
}

void Collider2D::OnEnable() { runtime().physics().Add(*this); }

void Collider2D::OnDisable() { runtime().physics().Remove(*this); }

}  // namespace engine

/*
 * Links a collider to the physics world: enabling adds it, disabling removes it, and changes made
 * in between are passed on only while it has a body. Setters always store the value, so a detached
 * collider can be configured freely.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::MarkShapeChanged() {
    // A detached collider takes its whole shape when it attaches.
    if (_body) world().System<PhysicsWorld>().MarkShapeChanged(*this);
}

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

// Fills the common part, then lets the subclass add its own extent.
ColliderShape2D Collider2D::shape() const {
    ColliderShape2D shape;
    shape.kind = _kind;
    shape.offset = _offset;
    FillShape(shape);
    return shape;
}

void Collider2D::OnEnable() { world().System<PhysicsWorld>().Add(*this); }

void Collider2D::OnDisable() { world().System<PhysicsWorld>().Remove(*this); }

}  // namespace engine

/*
 * Enters the body in its world's PhysicsWorld when enabled and takes it out when disabled, so the
 * fixed step moves only enabled bodies.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec2 Rigidbody2D::position() const { return transform().position().XY(); }

void Rigidbody2D::OnEnable() { world().System<PhysicsWorld>().Add(*this); }

void Rigidbody2D::OnDisable() { world().System<PhysicsWorld>().Remove(*this); }

}  // namespace engine

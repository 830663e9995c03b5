#include "engine/physics/Rigidbody2D.h"

#include "engine/runtime/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec2 Rigidbody2D::position() const { return transform().position().XY(); }

void Rigidbody2D::OnEnable() { runtime().physics().Add(*this); }

void Rigidbody2D::OnDisable() { runtime().physics().Remove(*this); }

}  // namespace engine

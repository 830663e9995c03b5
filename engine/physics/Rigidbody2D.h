#pragma once
// A 2D body: each fixed step the physics world moves its object by velocity × 0.02 s before
// it looks for contacts. Setting the object's position teleports it; velocity carries on
// from there. Rotation and z are left alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

class Rigidbody2D final : public Component {
public:
    // World units per second; kept while the object is inactive.
    Vec2 velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    // The object's world position on the play field.
    Vec2 position() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vec2 _velocity;
    bool _registered = false;
    size_t _worldIndex = 0;  // in the world's body list
};

}  // namespace engine

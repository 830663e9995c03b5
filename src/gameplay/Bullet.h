#pragma once
// A shot of the ship or the turret: flies by its velocity, damages the first unit or pickup
// it touches, is stopped by shield parts and removed at the walls.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "gameplay/PlayContext.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace og {

class Bullet final : public engine::Component {
public:
    static constexpr const char* kTag = "Bullet";
    static constexpr const char* kHitParticle = "BulletHitParticle";
    static constexpr const char* kWallTag = "Wall";
    static constexpr const char* kShieldTag = "Shield";
    static constexpr const char* kItemTag = "Item";
    static constexpr float kShieldFlashSeconds = 0.05f;

    // A bullet from the context's pool shown at `position` with `rotation`, trail cleared,
    // flying at `velocity`; none when the pool has none to give.
    static Bullet* Fire(const PlayContext& context, engine::Vec3 position, engine::Quat rotation,
                        engine::Vec2 velocity);
    // Clears the trail: a pooled bullet starts its trail where it is placed.
    void Init();
    // Back to the pool.
    void Release();
    void SpawnParticleEffect();
    void SetVelocity(engine::Vec2 velocity);

    const PlayContext* context = &PlayContext::None();
    int32_t damage = 1;
    engine::Collider2D* _collider = nullptr;
    engine::TrailRenderer* _trail = nullptr;
    engine::Rigidbody2D* _body = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace og

/*
 * Takes a bullet from the pool, sends it off by its rigidbody's velocity and ends its flight at
 * the first wall, enemy, shield or item it touches. Placing comes first, then the trail is cleared
 * and the velocity set; on a hit, damage or flash is applied before the bullet goes back to the
 * pool.
 */
#include "gameplay/Bullet.h"

#include "effects/SpriteFlash.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/Enemy.h"
#include "gameplay/Item.h"
#include "gameplay/ObjectPool.h"

namespace og {

Bullet* Bullet::Fire(const PlayContext& context, engine::Vec3 position, engine::Quat rotation, engine::Vec2 velocity) {
    engine::SceneObject* obj = ObjectPool::ShowAt(context.pool.Get(), kTag, {position, rotation, std::nullopt});
    if (!obj) return nullptr;
    Bullet* bullet = obj->GetComponent<Bullet>();
    if (!bullet) return nullptr;
    bullet->Init();
    bullet->SetVelocity(velocity);
    return bullet;
}

void Bullet::Init() {
    if (_trail) _trail->Clear();
}

void Bullet::SetVelocity(engine::Vec2 velocity) {
    if (_body) _body->SetVelocity(velocity);
}

void Bullet::OnEnable() {
    if (_collider) _collider->SetEnabled(true);
}

void Bullet::OnDisable() {
    if (_collider) _collider->SetEnabled(false);
}

void Bullet::Release() {
    // An object that is already inactive or about to be destroyed is not handed to the pool again.
    if (gameObject().destroyRequested() || !gameObject().activeSelf()) return;
    ObjectPool::Release(context->pool.Get(), gameObject());
}

void Bullet::SpawnParticleEffect() { ObjectPool::ShowAt(context->pool.Get(), kHitParticle, {transform().position()}); }

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject& hit = other.gameObject();
    if (hit.CompareTag(kWallTag)) {
        Release();
    } else if (hit.CompareTag(Enemy::kTag)) {
        // The bullet's own tag goes along because Enemy::Die compares it with kTag to choose the
        // sound of a friendly unit's death.
        if (Enemy* enemy = hit.GetComponent<Enemy>()) enemy->TakeDamage(damage, gameObject().tag());
        SpawnParticleEffect();
        Release();
    } else if (hit.CompareTag(kShieldTag)) {
        if (SpriteFlash* flash = hit.GetComponent<SpriteFlash>())
            flash->StartFlash(engine::Color::White(), kShieldFlashSeconds);
        SpawnParticleEffect();
        Release();
    } else if (hit.CompareTag(kItemTag)) {
        if (Item* item = hit.GetComponent<Item>()) item->TakeDamage(damage);
        SpawnParticleEffect();
        Release();
    }
}

}  // namespace og

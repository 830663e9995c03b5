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
    ObjectPool* pool = context.pool.Get();
    engine::SceneObject* obj = pool ? pool->GetObject(kTag) : nullptr;
    if (!obj) return nullptr;
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    obj->SetActive(true);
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
    if (gameObject().destroyRequested() || !gameObject().activeSelf()) return;
    if (ObjectPool* pool = context->pool.Get())
        pool->PoolObject(gameObject());
    else
        gameObject().SetActive(false);
}

void Bullet::SpawnParticleEffect() {
    ObjectPool* pool = context->pool.Get();
    engine::SceneObject* particle = pool ? pool->GetObject("BulletHitParticle") : nullptr;
    if (!particle) return;
    particle->transform().SetPosition(transform().position());
    particle->SetActive(true);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject& hit = other.gameObject();
    if (hit.CompareTag(kWallTag)) {
        Release();
    } else if (hit.CompareTag(Enemy::kTag)) {
        if (Enemy* enemy = hit.GetComponent<Enemy>()) enemy->TakeDamage(damage, gameObject().tag());
        SpawnParticleEffect();
        Release();
    } else if (hit.CompareTag(kShieldTag)) {
        if (SpriteFlash* flash = hit.GetComponent<SpriteFlash>()) flash->StartFlash(engine::Color::White(), kShieldFlashSeconds);
        SpawnParticleEffect();
        Release();
    } else if (hit.CompareTag(kItemTag)) {
        if (Item* item = hit.GetComponent<Item>()) item->TakeDamage(damage);
        SpawnParticleEffect();
        Release();
    }
}

}  // namespace og

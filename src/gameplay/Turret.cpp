#include "gameplay/Turret.h"

#include "data/ResourceMgr.h"
#include "data/ShipPerformanceLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gameplay/Bullet.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/PlayUtil.h"

namespace og {

void Turret::OnEnable() {
    ResourceMgr* resources = ResourceMgr::Instance();
    const auto record = resources ? resources->shipPerformanceLoader()->GetData(_shipPerformanceId) : nullptr;
    if (record) {
        _moveSpeed = record->_moveSpd;
        _attackRate = record->_attackRate;
        _bulletSpeed = record->_bulletSpd;
        _bulletSpread = record->_bulletSpread;
    } else {
        engine::Log::Error("No ship-performance record " + _shipPerformanceId);
    }
    _timeAliveTimer = 0.0f;
    _attackTimer = 0.0f;
}

void Turret::Update() {
    if (!PlayUtil::IsCurrState(GameStates::Playing)) return;
    const float dt = engine::Time::deltaTime();
    RotateTurret();
    if (_attackTimer >= _attackRate) {
        _attackTimer = 0.0f;
        Shoot();
    }
    if (_timeAliveTimer >= _timeAlive) gameObject().SetActive(false);
    _attackTimer += dt;
    _timeAliveTimer += dt;
}

void Turret::RotateTurret() {
    const engine::Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({0.0f, 0.0f, e.z - _moveSpeed * engine::Time::deltaTime()});
}

void Turret::Shoot() {
    ObjectPool* pool = ObjectPool::current();
    engine::SceneObject* obj = pool ? pool->GetObject("Bullet") : nullptr;
    if (!obj || !_sprite) return;
    obj->transform().SetPosition(_sprite->position());
    obj->transform().SetRotation(transform().rotation());
    obj->SetActive(true);
    Bullet* bullet = obj->GetComponent<Bullet>();
    if (!bullet) return;
    bullet->Init();
    engine::Random& random = engine::Random::Global();
    const engine::Vec2 out = _sprite->position().Normalized().XY();
    const engine::Vec2 right = obj->transform().right().XY();
    bullet->SetVelocity(out * (_bulletSpeed * random.Range(1.0f, 1.1f)) +
                        right * random.Range(-_bulletSpread, _bulletSpread));
}

}  // namespace og

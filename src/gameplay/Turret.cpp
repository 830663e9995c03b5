/*
 * Turns the turret, fires on a timer and switches its object off when its lifetime is up. OnEnable
 * reloads the figures and zeroes both timers, so a turret switched on again starts afresh. Outside
 * the Playing state Update does nothing, so neither timer advances.
 */
#include "gameplay/Turret.h"

#include <nlohmann/json.hpp>

#include "data/ShipPerformanceLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "gameplay/Bullet.h"
#include "gameplay/PlayTables.h"

namespace og {

void Turret::OnEnable() {
    const auto record = context->tables ? context->tables->FindShipPerformance(_shipPerformanceId) : nullptr;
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
    if (!context->IsCurrState(GameStates::Playing)) return;
    const float dt = engine::Time::deltaTime();
    RotateTurret();
    // The rate is a wait in seconds, not shots per second: 0.5 fires about twice a second.
    if (_attackTimer >= _attackRate) {
        _attackTimer = 0.0f;
        Shoot();
    }
    if (_timeAliveTimer >= _timeAlive) gameObject().SetActive(false);
    // Time is added after the tests, so a frame's share counts from the next Update.
    _attackTimer += dt;
    _timeAliveTimer += dt;
}

void Turret::RotateTurret() {
    const engine::Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({0.0f, 0.0f, e.z - _moveSpeed * engine::Time::deltaTime()});
}

void Turret::Shoot() {
    if (!_sprite) return;
    engine::Random& random = runtime().random();
    const engine::Vec2 out = _sprite->position().Normalized().XY();
    const engine::Vec2 right = transform().right().XY();  // the bullet takes the turret's rotation
    // At a bullet speed of 10 a shot leaves at 10 to 11 outward, plus a sideways part within the
    // spread.
    Bullet::Fire(*context, _sprite->position(), transform().rotation(),
                 out * (_bulletSpeed * random.Range(1.0f, 1.1f)) + right * random.Range(-_bulletSpread, _bulletSpread));
    engine::Trace::Emit("shot", {{"by", "turret"}, {"bullets", 1}});
}

}  // namespace og

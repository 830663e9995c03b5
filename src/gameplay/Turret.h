#pragma once
// The planet's turret from a pickup: turns slowly clockwise and fires on its own until its
// lifetime of play has passed.

#include <string>

#include "engine/core/Component.h"
#include "gameplay/PlayContext.h"

namespace engine {
class Transform;
}

namespace og {

class Turret final : public engine::Component {
public:
    void RotateTurret();
    void Shoot();

    // Settings of the scene.
    const PlayContext* context = &PlayContext::None();
    std::string _shipPerformanceId = "turret";
    engine::Transform* _sprite = nullptr;  // the barrel's end
    float _timeAlive = 10.0f;              // seconds of play

    float attackTimer() const { return _attackTimer; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _moveSpeed = 0.0f;  // degrees per second
    float _attackRate = 0.0f;
    float _attackTimer = 0.0f;
    float _bulletSpeed = 0.0f;
    float _bulletSpread = 0.0f;
    float _timeAliveTimer = 0.0f;
};

}  // namespace og

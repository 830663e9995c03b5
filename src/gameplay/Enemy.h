#pragma once
// A unit flying straight at the planet: hostile units hurt it, friendly ones heal it.
// Bullets wear units down; a hostile unit that dies by a bullet scores. A Shield unit may
// carry a shield part on one side; a Separate unit splits in three when it dies.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/EventMsg.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SpriteRenderer;
}

namespace og {

class Enemy final : public engine::Component {
public:
    enum class EnemyType : int32_t { Normal = 0, Shield = 1, Separate = 2 };
    static constexpr const char* kTag = "Enemy";
    static constexpr const char* kShieldPartName = "Shield2";
    static constexpr float kSplitDistance = 0.7f;
    static constexpr float kStunSeconds = 0.02f;
    static constexpr float kFlashSeconds = 0.05f;

    Enemy() { ReadsPoseEachFrame(); }

    bool IsEnemy() const { return _isEnemy; }
    // Holds the unit still until it is next shown.
    void SetStun() { _stunned = true; }
    // A bullet tagged `colTag` hit it for `dmg`.
    void TakeDamage(int dmg, std::string_view colTag);
    // `colTag`: the tag of what killed it; empty for none.
    void Die(std::string_view colTag);
    void HandleEventType(const EventMsg& evtMsg);
    // Room on the bus for what it listens to while shown: taken once, when the pool builds it.
    void ReserveListening() const;

    int health() const { return _health; }
    bool stunned() const { return _stunned; }
    EnemyType type() const { return _type; }

private:
    // Read by every frame's Update: first, within the lines the runtime prefetches.
    bool _stunned = false;
    bool _looking = false;  // _lookedFrom and _lookRotation hold the last look at the planet
    float _moveSpeed = 0.0f;
    engine::Vec3 _lookedFrom;
    engine::Quat _lookRotation;

public:
    // Settings of the template.
    const PlayContext* context = &PlayContext::None();
    std::string _enemyId;
    std::string _childEnemyName;
    engine::SpriteRenderer* sr = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnApplicationQuit() override { _quit = true; }

private:
    void RollShieldPart();
    void LookAtPlanet();
    void Duplicate();
    engine::Routine Stun();

    bool _isEnemy = false;
    int32_t _health = 0;
    int32_t _damage = 0;
    EnemyType _type = EnemyType::Normal;
    engine::Color _defaultColour;
    bool _quit = false;
};

}  // namespace og

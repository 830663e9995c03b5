#pragma once
// Active play: drives the enemy spawner through the spawn phases as the score grows, rolls
// for pickups now and then, and spawns what the tutorial asks for through the bus.

#include <array>
#include <memory>
#include <string>

#include "base/EventMsg.h"
#include "gameplay/GameStateMachine.h"

namespace og {

namespace Res {
class EnemySpawn;
}

class PlayingState final : public GameStateMachine {
public:
    static constexpr float kItemDistance = 1.75f;  // from the planet's centre
    static constexpr int kItemRollMax = 100;       // a roll is 0..100
    static constexpr int kItemRollWins = 90;       // rolls from here on spawn a pickup

    void Enter() override;
    void Exit() override;
    void Update() override;

    // The bus listener for SpawnEnemy ("angle", "enemy").
    void HandleEventType(const EventMsg& evtMsg);
    // One unit of `enemyId` on the spawn ring at `angle` degrees (0 up, counter-clockwise).
    void SpawnEnemy(float angle, const std::string& enemyId);

    // The id picked for a draw r in 0..total rate: the first entry whose rate plus the rates
    // before it reaches r.
    static const std::string& GetEnemyToSpawn(const Res::EnemySpawn& record, int r);
    // The direction of a spawn angle.
    static engine::Vec3 AngleDirection(float angle);

    // One pickup near the planet, when the pool has one of the chosen kind.
    void SpawnItem();
    // Each of the three pickups equally likely.
    const std::string& GetRandomPickup() const;

    const std::string& enemySpawnId() const { return _enemySpawnId; }
    int totalRate() const { return _totalRate; }

private:
    void UpdateEnemySpawn();
    std::shared_ptr<const Res::EnemySpawn> UpdateEnemySpawnRates(std::shared_ptr<const Res::EnemySpawn> record);
    void SpawnEnemy(const Res::EnemySpawn& record);
    void UpdateItemSpawn();
    float RandomItemSpawnTime() const;

    int _totalRate = 0;
    float _enemySpawnTimer = 0.0f;
    std::string _enemySpawnId;
    float _itemSpawnTime = 0.0f;
    float _itemSpawnTimer = 0.0f;
    const std::array<std::string, 3> _items{"ItemPlanetShield", "ItemSpeedFire", "ItemTurret"};
};

}  // namespace og

#pragma once
// The phases of the enemy waves, table "enemy-spawn". A round starts at the phase whose
// index is 0 and moves along "nextId" as the score passes each phase's threshold.

#include <string>
#include <vector>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class EnemySpawn final : public Data {
public:
    void Load(const JsonValue& obj) override;

    int _score = 0;                     // round score at which this phase takes over
    std::string _nextId;                // "" for the last phase
    std::vector<std::string> _enemies;  // enemy ids spawned
    std::vector<int> _spawnRates;       // weights, position for position with _enemies
    float _timeBetweenEnemy = 0.0f;     // seconds
    float _addSpeed = 0.0f;             // common enemy speed while this phase runs
};
}  // namespace Res

class EnemySpawnLoader final : public ResKeyIdxLoaderOf<Res::EnemySpawn> {
public:
    static constexpr const char* kJsonName = "enemy-spawn";
    EnemySpawnLoader() : ResKeyIdxLoaderOf(kJsonName) {}
};

}  // namespace og

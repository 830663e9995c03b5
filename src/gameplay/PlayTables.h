#pragma once
// The table records the play field reads: units, ships and their performance, planets and
// tutorial steps. The game reads its loaded tables; tests give small in-memory ones. A
// lookup gives none for an id its table lacks and throws Res::TableError when the table
// cannot be loaded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnemyLoader.h"
#include "data/EnemySpawnLoader.h"
#include "data/PlanetLoader.h"
#include "data/SettingLoader.h"
#include "data/ShipLoader.h"
#include "data/ShipPerformanceLoader.h"
#include "data/TutorialLoader.h"

namespace og {

class PlayTables {
public:
    virtual ~PlayTables() = default;
    // The "setting" table; valid for as long as these tables live.
    virtual const SettingLoader& settings() const = 0;
    // Every unit id, in table order: one pooled template each.
    virtual std::vector<std::string> EnemyIds() const = 0;
    virtual std::shared_ptr<const Res::Enemy> FindEnemy(std::string_view id) const = 0;
    // Ships and planets by their `_resIdx`, as the player's records name them.
    virtual std::shared_ptr<const Res::Planet> FindPlanet(int resIdx) const = 0;
    virtual std::shared_ptr<const Res::Ship> FindShip(int resIdx) const = 0;
    virtual std::shared_ptr<const Res::ShipPerformance> FindShipPerformance(std::string_view id) const = 0;
    virtual std::shared_ptr<const Res::Tutorial> FindTutorial(std::string_view id) const = 0;
    // Spawn phases by id, and the phase a stage starts with (the one of index 0).
    virtual std::shared_ptr<const Res::EnemySpawn> FindEnemySpawn(std::string_view id) const = 0;
    virtual std::shared_ptr<const Res::EnemySpawn> FirstEnemySpawn() const = 0;
};

}  // namespace og

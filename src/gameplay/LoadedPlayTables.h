#pragma once
// The play field's records from the resource manager's loaded tables. Without a manager
// every lookup finds nothing and the settings throw std::logic_error.

#include "engine/core/Object.h"
#include "gameplay/PlayTables.h"

namespace og {

class ResourceMgr;

class LoadedPlayTables final : public PlayTables {
public:
    void SetResources(ResourceMgr* resources);

    const SettingLoader& settings() const override;
    std::vector<std::string> EnemyIds() const override;
    std::shared_ptr<const Res::Enemy> FindEnemy(std::string_view id) const override;
    std::shared_ptr<const Res::Planet> FindPlanet(int resIdx) const override;
    std::shared_ptr<const Res::Ship> FindShip(int resIdx) const override;
    std::shared_ptr<const Res::ShipPerformance> FindShipPerformance(std::string_view id) const override;
    std::shared_ptr<const Res::Tutorial> FindTutorial(std::string_view id) const override;
    std::shared_ptr<const Res::EnemySpawn> FindEnemySpawn(std::string_view id) const override;
    std::shared_ptr<const Res::EnemySpawn> FirstEnemySpawn() const override;

private:
    engine::Ref<ResourceMgr> _resources;
};

}  // namespace og

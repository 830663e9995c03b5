/*
 * Answers the play field's table queries from the resource manager given to SetResources. Each
 * Find method names a loader and passes its key to Lookup, which makes the one check for a missing
 * manager. The manager is held by reference and fetched anew on every call, so one that has been
 * destroyed counts as none.
 */
#include "gameplay/LoadedPlayTables.h"

#include <stdexcept>

#include "data/ResourceMgr.h"

namespace og {

namespace {
// The record `key` of the loader that `Loader` names; none without a resource manager.
template <auto Loader, class Key>
auto Lookup(ResourceMgr* resources, Key key) -> decltype((resources->*Loader)()->GetData(key)) {
    // The return type is taken from GetData, so nullptr becomes an empty record pointer here;
    // plain deduction would reject the two different returns. FindShip(3), for example, ends in
    // shipLoader()->GetData(3).
    if (!resources) return nullptr;
    return (resources->*Loader)()->GetData(key);
}
}  // namespace

void LoadedPlayTables::SetResources(ResourceMgr* resources) { _resources = resources; }

// The manager keeps each loader for the run, so the reference stays valid.
const SettingLoader& LoadedPlayTables::settings() const {
    ResourceMgr* resources = _resources.Get();
    // A reference cannot stand for "nothing", so this throws where the lookups return null.
    if (!resources) throw std::logic_error("no resource manager: no runtime is running");
    return *resources->settingLoader();
}

std::vector<std::string> LoadedPlayTables::EnemyIds() const {
    ResourceMgr* resources = _resources.Get();
    // The caller gets its own copy of the ids, empty without a manager.
    return resources ? resources->enemyLoader()->_ids : std::vector<std::string>{};
}

std::shared_ptr<const Res::Enemy> LoadedPlayTables::FindEnemy(std::string_view id) const {
    return Lookup<&ResourceMgr::enemyLoader>(_resources.Get(), id);
}

std::shared_ptr<const Res::Planet> LoadedPlayTables::FindPlanet(int resIdx) const {
    return Lookup<&ResourceMgr::planetLoader>(_resources.Get(), resIdx);
}

std::shared_ptr<const Res::Ship> LoadedPlayTables::FindShip(int resIdx) const {
    return Lookup<&ResourceMgr::shipLoader>(_resources.Get(), resIdx);
}

std::shared_ptr<const Res::ShipPerformance> LoadedPlayTables::FindShipPerformance(std::string_view id) const {
    return Lookup<&ResourceMgr::shipPerformanceLoader>(_resources.Get(), id);
}

std::shared_ptr<const Res::Tutorial> LoadedPlayTables::FindTutorial(std::string_view id) const {
    return Lookup<&ResourceMgr::tutorialLoader>(_resources.Get(), id);
}

std::shared_ptr<const Res::EnemySpawn> LoadedPlayTables::FindEnemySpawn(std::string_view id) const {
    return Lookup<&ResourceMgr::enemySpawnLoader>(_resources.Get(), id);
}

std::shared_ptr<const Res::EnemySpawn> LoadedPlayTables::FirstEnemySpawn() const {
    // Asks the same loader by number instead of by id. Inside Lookup the 0 is an int variable, so
    // it cannot be mistaken for a null string.
    return Lookup<&ResourceMgr::enemySpawnLoader>(_resources.Get(), 0);
}

}  // namespace og

/*
 * Answers the table questions of the record code from the loaders of the running resource manager.
 * The lookups ask the manager anew on each call and copy the few values they need out of the
 * loader's record, so their results do not depend on its lifetime; settings instead returns a
 * reference.
 */
#include "state/GameRecordTables.h"

#include <stdexcept>

#include "data/ResourceMgr.h"
#include "data/ResourceMgrUtil.h"

namespace og {

namespace {
ResourceMgr& Resources() {
    ResourceMgr* mgr = ResourceMgr::Instance();
    // A missing manager is a mistake in the order of calls, not missing data, hence a logic_error
    // and not an empty result.
    if (!mgr) throw std::logic_error("no resource manager: no runtime is running");
    return *mgr;
}

template <class Record>
std::optional<RecordTables::Item> ItemOf(const std::shared_ptr<const Record>& record) {
    // An unknown id arrives as a null record and leaves as nullopt, so callers can treat it as an
    // ordinary answer.
    if (!record) return std::nullopt;
    return RecordTables::Item{.resIdx = record->_resIdx, .price = record->_price};
}
}  // namespace

// The resource manager keeps each loader for the run, so the reference stays valid.
const SettingLoader& GameRecordTables::settings() const { return *ResourceMgrUtil::SettingLoader(); }

std::vector<int> GameRecordTables::Indices(Res::LoaderType loaderType) const {
    // Any kind that IsShip turns down is read as a planet, the same split AccountInfo::EquipItem
    // makes.
    return IsShip(loaderType) ? Resources().shipLoader()->_indices : Resources().planetLoader()->_indices;
}

std::optional<RecordTables::Item> GameRecordTables::FindItem(Res::LoaderType loaderType, std::string_view id) const {
    return IsShip(loaderType) ? ItemOf(Resources().shipLoader()->GetData(id))
                              : ItemOf(Resources().planetLoader()->GetData(id));
}

std::optional<RecordTables::Enemy> GameRecordTables::FindEnemy(std::string_view id) const {
    const auto enemy = Resources().enemyLoader()->GetData(id);
    if (!enemy) return std::nullopt;
    return Enemy{.enemy = enemy->_enemy, .score = enemy->_score};
}

std::optional<std::vector<int>> GameRecordTables::FindStoreItems(std::string_view storeId) const {
    const auto offer = Resources().storeLoader()->GetData(storeId);
    // Keeps an unknown offer, which gives nullopt, apart from a known one without items, which
    // gives an empty list.
    if (!offer) return std::nullopt;
    return offer->_items;
}

bool GameRecordTables::IsStoreItem(int itemId) const { return Resources().storeLoader()->_itemIds.contains(itemId); }

}  // namespace og

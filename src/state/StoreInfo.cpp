/*
 * Answers which store items are owned and adds new ones to the record kept by the base class. Both
 * ways of buying take their candidates from Unowned, which reads the offer from the owner's tables
 * and filters it through Exist. FirstSetting must therefore run before any offer is queried,
 * because _owner is null until then.
 */
#include "state/StoreInfo.h"

#include <algorithm>
#include <string>

#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/GameInfo.h"

namespace og {

void StoreInfo::FirstSetting(GameInfo& owner) {
    _owner = &owner;
    LoadDataFromLocal();
}

void StoreInfo::LoadDataFromLocal() {
    LoadOr([] { return StoreData{}; });
}

bool StoreInfo::Exist(int storeDetailId) const {
    const auto& owned = _data._ownedList;
    return owned && std::find(owned->begin(), owned->end(), storeDetailId) != owned->end();
}

// Searches the keys of the second table, independently of the list Exist reads; an absent table
// counts as holding nothing.
bool StoreInfo::ExistItem(int itemId) const { return _data._itemToIdTbl && _data._itemToIdTbl->contains(itemId); }

void StoreInfo::Add(int resId) {
    if (Exist(resId)) return;
    // The list is optional: an absent one reads as nothing owned, and the first add creates it.
    if (!_data._ownedList) _data._ownedList.emplace();
    _data._ownedList->push_back(resId);
}

int StoreInfo::Count() const { return _data._ownedList ? static_cast<int>(_data._ownedList->size()) : 0; }

std::vector<int> StoreInfo::Unowned(std::string_view storeId) const {
    const auto items = _owner->tables().FindStoreItems(storeId);
    if (!items) {
        engine::Log::Error("No store offer \"" + std::string(storeId) + "\"");
        return {};
    }
    std::vector<int> unowned;
    for (int item : *items) {
        if (!Exist(item)) unowned.push_back(item);
    }
    return unowned;
}

bool StoreInfo::CanAcquireItem(std::string_view storeId) const { return !Unowned(storeId).empty(); }

int StoreInfo::BuyRandomItem(std::string_view storeId) {
    const std::vector<int> unowned = Unowned(storeId);
    if (unowned.empty()) return ConstHelper::kInvalidValue;
    const int pick = unowned[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(unowned.size())))];
    Add(pick);
    return pick;
}

void StoreInfo::BuyItem(std::string_view storeId) {
    // Unowned returns a separate vector, so Add can grow the owned list during the loop. An id
    // that appears twice in the offer is still added once, because Add checks again.
    for (int item : Unowned(storeId)) Add(item);
}

}  // namespace og

/*
 * Applies the shop's rules to the inventory record, with prices, starting gold and item lists
 * taken from the owner's tables. FirstSetting must run before purchases and gold changes, since
 * they reach the tables and the event post through the pointer it keeps. Both ways of getting an
 * item charge first, then add it, then report to the owner.
 */
#include "state/InvenInfo.h"

#include <algorithm>
#include <string>

#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/GameInfo.h"
#include "util/MathFunc.h"

namespace og {

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

bool InvenInfo::ExistShip(int resIdx) const { return Contains(Ships(), resIdx); }
bool InvenInfo::ExistPlanet(int resIdx) const { return Contains(Planets(), resIdx); }

void InvenInfo::FirstSetting(GameInfo& owner) {
    // Set before loading, because a fresh record reads its starting gold through this pointer.
    _owner = &owner;
    LoadDataFromLocal();
}

void InvenInfo::LoadDataFromLocal() {
    LoadOr([this] {
        InvenData fresh;
        fresh.AddShip(1);
        fresh.AddPlanet(1);
        fresh._money = _owner->tables().settings()._money;
        return fresh;
    });
}

void InvenInfo::AddMoney(int money) { ChangeMoney(money); }

// The amount is 64 bits wide so that any negated int price fits. A sum past the top stops there:
// 2147483600 plus 100 gives 2147483647.
void InvenInfo::ChangeMoney(int64_t amount) {
    _data._money = MathFunc::SaturatingAdd(_data._money, amount, 0);
    _owner->Post(GameEventType::UpdateUi);
}

void InvenInfo::AddAdsMoney() { AddMoney(_owner->tables().settings()._adsRewardMoney); }

bool InvenInfo::IsFull(Res::LoaderType loaderType) const {
    return _data.Owned(loaderType).size() == _owner->tables().Indices(loaderType).size();
}

int InvenInfo::UnlockRandom(Res::LoaderType loaderType) {
    std::vector<int> candidates = _owner->tables().Indices(loaderType);
    // Strikes the owned ids from a copy of the table's list. Table ids 1, 2, 3, 4 with 1 and 3
    // owned leave 2 and 4; an owned id the table lacks is skipped.
    for (int owned : _data.Owned(loaderType)) {
        const auto it = std::find(candidates.begin(), candidates.end(), owned);
        if (it != candidates.end()) candidates.erase(it);
    }
    if (candidates.empty()) {
        engine::Log::Warning("UnlockRandom: every item of kind " + std::to_string(static_cast<int>(loaderType)) +
                             " is owned; nothing is unlocked and no gold is taken");
        return ConstHelper::kInvalidValue;
    }
    // Charged only once a candidate is known to exist, so the range drawn from below is never
    // empty.
    ChangeMoney(-static_cast<int64_t>(_owner->tables().settings()._unlockRandomPrice));
    const int pick =
        candidates[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())))];
    _data.AddItem(loaderType, pick);
    _owner->ConsumeMoney("unlock_random", _data.TotalHasCount());
    return pick;
}

int InvenInfo::Buy(Res::LoaderType loaderType, std::string_view resId) {
    const auto item = _owner->tables().FindItem(loaderType, resId);
    if (!item) {
        engine::Log::Error("Buy: no item \"" + std::string(resId) + "\" of kind " +
                           std::to_string(static_cast<int>(loaderType)) + "; nothing is charged");
        return ConstHelper::kInvalidValue;
    }
    ChangeMoney(-static_cast<int64_t>(item->price));
    _data.AddItem(loaderType, item->resIdx);
    // Reported after the add, so the count includes the new item: 2 ships and 1 planet before the
    // purchase send 4.
    _owner->ConsumeMoney("buy", _data.TotalHasCount());
    return item->resIdx;
}

}  // namespace og

#pragma once
// Holder of the inventory record and the shop's rules on it: gold, owned ships and planets,
// the random unlock and the purchase of a chosen item. Nothing here saves.

#include <string_view>
#include <vector>

#include "state/InvenData.h"
#include "state/RecordHolder.h"
#include "state/RecordTables.h"

namespace og {

class GameInfo;

class InvenInfo final : public RecordHolder<InvenData> {
public:
    static constexpr std::string_view kSaveKey = "inventory";

    InvenInfo() : RecordHolder(kSaveKey) {}

    int Money() const { return _data._money; }
    // Empty for a null stored list.
    const std::vector<int>& Ships() const { return _data.Owned(Res::LoaderType::kShipLoader); }
    const std::vector<int>& Planets() const { return _data.Owned(Res::LoaderType::kPlanetLoader); }
    bool ExistShip(int resIdx) const;
    bool ExistPlanet(int resIdx) const;

    // Keeps `owner`, then loads.
    void FirstSetting(GameInfo& owner);
    // A fresh record when none is stored: ship 1, planet 1 and the setting "money" as gold.
    void LoadDataFromLocal();
    void NewGame() {}

    // Adds (or, negative, takes) gold and posts UpdateUi. Gold stays within 0 ... 2^31 - 1:
    // a sum past either end stops there.
    void AddMoney(int money);
    // The shop's reward for a finished rewarded video: setting "adsRewardMoney".
    void AddAdsMoney();
    // Whether as many items of that kind are owned as its table has (counts, not contents).
    bool IsFull(Res::LoaderType loaderType) const;
    // Pays "unlockRandomPrice" and adds a random unowned item of that kind; returns its
    // `_resIdx`. With nothing left to unlock it takes no gold and returns kInvalidValue.
    int UnlockRandom(Res::LoaderType loaderType);
    // Pays the price of the ship or planet record `resId` and adds it; returns its `_resIdx`.
    // An id its table lacks charges nothing and returns kInvalidValue.
    int Buy(Res::LoaderType loaderType, std::string_view resId);

private:
    void ChangeMoney(int64_t amount);

    GameInfo* _owner = nullptr;
};

}  // namespace og

#pragma once
// Holder of the store record: which items of the store offers ("store" table) are owned.
// No game flow buys store offers yet, so in play the record stays empty.

#include <string_view>

#include "state/RecordHolder.h"
#include "state/StoreData.h"

namespace og {

class GameInfo;

class StoreInfo final : public RecordHolder<StoreData> {
public:
    static constexpr std::string_view kSaveKey = "store";

    StoreInfo() : RecordHolder(kSaveKey) {}

    // Keeps `owner`, then loads.
    void FirstSetting(GameInfo& owner);
    // An empty record when none is stored.
    void LoadDataFromLocal();
    void NewGame() {}

    bool Exist(int storeDetailId) const;
    bool ExistItem(int itemId) const;
    // Appends unless already owned.
    void Add(int resId);
    int Count() const;
    // Whether the offer `storeId` still has an item that is not owned; false for an
    // unknown offer.
    bool CanAcquireItem(std::string_view storeId) const;
    // Adds one unowned item of the offer, picked uniformly at random, and returns it;
    // kInvalidValue when every item is owned or the offer is unknown.
    int BuyRandomItem(std::string_view storeId);
    // Adds every unowned item of the offer, in order.
    void BuyItem(std::string_view storeId);

private:
    std::vector<int> Unowned(std::string_view storeId) const;

    GameInfo* _owner = nullptr;
};

}  // namespace og

#pragma once
// The table values the player's records depend on: the settings, the ship and planet
// lists, and the enemy and store-offer records. The game reads them from its loaded
// tables; tests give small fixtures.

#include <optional>
#include <string_view>
#include <vector>

#include "data/ResData.h"
#include "data/SettingLoader.h"

namespace og {

class RecordTables {
public:
    // Items are ships for kShipLoader and planets for every other kind.
    static constexpr bool IsShip(Res::LoaderType loaderType) { return loaderType == Res::LoaderType::kShipLoader; }

    struct Item {
        int resIdx = 0;
        int price = 0;
    };
    struct Enemy {
        bool enemy = false;  // counts for score and the bomb
        int score = 0;
    };

    virtual ~RecordTables() = default;
    // The "setting" table; valid for as long as these tables live.
    virtual const SettingLoader& settings() const = 0;
    // Every `_resIdx` of the ship or planet table, in file order.
    virtual std::vector<int> Indices(Res::LoaderType loaderType) const = 0;
    // The ship or planet record `id`; none when the table lacks it.
    virtual std::optional<Item> FindItem(Res::LoaderType loaderType, std::string_view id) const = 0;
    virtual std::optional<Enemy> FindEnemy(std::string_view id) const = 0;
    // The item ids of the store offer `storeId`, in table order; none when it is not there.
    virtual std::optional<std::vector<int>> FindStoreItems(std::string_view storeId) const = 0;
    // Whether any store offer, active or not, holds the item id.
    virtual bool IsStoreItem(int itemId) const = 0;
};

}  // namespace og

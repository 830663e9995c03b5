#pragma once
// The table values the player's records depend on: a few settings, the ship and planet
// lists, and the enemy and store-offer records. The game reads them from its loaded
// tables; tests give small fixtures.

#include <optional>
#include <string_view>
#include <vector>

namespace og {

class RecordTables {
public:
    // The item kinds of the tables (`Res.LoaderType`): 1 is a ship, any other value a planet.
    static constexpr int kShipLoader = 1;
    static constexpr int kPlanetLoader = 2;
    static constexpr bool IsShip(int loaderType) { return loaderType == kShipLoader; }

    // The "setting" values read by the records.
    struct Settings {
        int feverCount = 0;
        int planetHp = 0;
        int unlockRandomPrice = 0;
        int adsRewardMoney = 0;
        int money = 0;
        int adsCount = 0;
        int adsTime = 0;  // seconds
    };
    struct Item {
        int resIdx = 0;
        int price = 0;
    };
    struct Enemy {
        bool enemy = false;  // counts for score and the bomb
        int score = 0;
    };

    virtual ~RecordTables() = default;
    virtual Settings settings() const = 0;
    // Every `_resIdx` of the ship or planet table, in file order.
    virtual std::vector<int> Indices(int loaderType) const = 0;
    // The ship or planet record `id`; none when the table lacks it.
    virtual std::optional<Item> FindItem(int loaderType, std::string_view id) const = 0;
    virtual std::optional<Enemy> FindEnemy(std::string_view id) const = 0;
    // The item ids of the store offer `storeId`, in table order; none when it is not there.
    virtual std::optional<std::vector<int>> FindStoreItems(std::string_view storeId) const = 0;
};

}  // namespace og

#pragma once
// Store offers, table "store". No flow of the game reads it yet.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class Store final : public Data {
public:
    // Every key is required.
    void Load(const JsonValue& obj) override;

    bool _active = false;
    bool _isConsume = false;
    bool _isPackage = false;
    int _price = 0;
    std::string _priceType;
    std::string _iconSpName;
    std::string _nameCaptId;
    std::vector<int> _items;
    std::vector<std::string> _tabs;
    // The item ids of _items grouped by id / 1000 (truncating), each group in _items order.
    std::map<int, std::vector<int>> _seperateItemTbl;
};
}  // namespace Res

class StoreLoader final : public ResKeyIdxLoaderOf<Res::Store> {
public:
    static constexpr const char* kJsonName = "store";
    StoreLoader() : ResKeyIdxLoaderOf(kJsonName) {}
    void LoadAllData() override;

    // Ids of the active offers, in file order.
    std::vector<std::string> _ids;
    // The item ids of every offer, active or not.
    std::set<int> _itemIds;
};

}  // namespace og

#pragma once
// Ships and planets: items of the shop, listed in file order by id and by index.

#include <string>
#include <vector>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class ShopItem : public Data {
public:
    void Load(const JsonValue& obj) override;

    int _price = 0;           // gold
    std::string _iconSpName;  // icon sprite in the shop
    std::string _spName;      // sprite in the play-field atlas
};
}  // namespace Res

template <class Record>
class ShopItemLoader : public ResKeyIdxLoaderOf<Record> {
public:
    using ResKeyIdxLoaderOf<Record>::ResKeyIdxLoaderOf;

    void LoadAllData() override {
        ResKeyIdxLoader::LoadAllData();
        _ids.clear();
        _indices.clear();
        this->ForEachRecord([this](const Record& record) {
            _ids.push_back(record._id);
            _indices.push_back(record._resIdx);
        });
    }

    // Every record id and every record's index, in file order.
    std::vector<std::string> _ids;
    std::vector<int> _indices;
};

}  // namespace og

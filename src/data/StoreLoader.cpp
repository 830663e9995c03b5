/*
 * Reads store offers, then derives lookup data from them: item groups per offer, and id
 * collections across the whole table.
 */
#include "data/StoreLoader.h"

#include "data/TableField.h"

namespace og {

namespace Res {

void Store::Load(const JsonValue& obj) {
    Data::Load(obj);
    _active = TableField::RequireBool(obj, "active");
    _isConsume = TableField::RequireBool(obj, "isConsume");
    _isPackage = TableField::RequireBool(obj, "isPackage");
    _price = TableField::RequireInt(obj, "price");
    _priceType = TableField::RequireString(obj, "priceType");
    _iconSpName = TableField::RequireString(obj, "iconSpName");
    _nameCaptId = TableField::RequireString(obj, "nameCaptId");
    _items = TableField::RequireIntList(obj, "items");
    _tabs = TableField::RequireStringList(obj, "tabs");
    // The groups are appended to below, so a second Load on the same object would otherwise double
    // them.
    _seperateItemTbl.clear();
    // Items 1001, 2001 and 1002 give group 1 with 1001, 1002 and group 2 with 2001.
    for (const int item : _items) _seperateItemTbl[item / 1000].push_back(item);
}

}  // namespace Res

void StoreLoader::LoadAllData() {
    ResKeyIdxLoader::LoadAllData();
    _ids.clear();
    _itemIds.clear();
    ForEachRecord([this](const Res::Store& record) {
        if (record._active) _ids.push_back(record._id);
        _itemIds.insert(record._items.begin(), record._items.end());
    });
}

}  // namespace og

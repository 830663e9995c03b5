/*
 * Converts the store record to and from JSON; both directions must use the same field names, or a
 * saved field is not found again.
 */
#include "state/StoreData.h"

#include <nlohmann/json.hpp>

namespace og {

nlohmann::json StoreData::ToJson() const {
    return {{"_ownedList", RecordText::ListToJson(_ownedList)}, {"_itemToIdTbl", RecordText::MapToJson(_itemToIdTbl)}};
}

StoreData StoreData::FromJson(const RecordFields& fields) {
    StoreData data;
    data._ownedList = fields.IntList("_ownedList");
    data._itemToIdTbl = fields.IntMap("_itemToIdTbl");
    return data;
}

}  // namespace og

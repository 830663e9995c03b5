/*
 * Keeps the gold and the two owned lists and turns them into JSON and back. Additions go through
 * one helper and reads through another, so a null list needs no special case in the methods. Ids
 * are stored as given, without a look at the tables.
 */
#include "state/InvenData.h"

#include <nlohmann/json.hpp>

#include "state/RecordTables.h"

namespace og {

namespace {
// A null list becomes an empty one the moment something is added to it.
void Append(std::optional<std::vector<int>>& list, int resIdx) {
    if (!list) list.emplace();
    list->push_back(resIdx);
}

const std::vector<int>& OrEmpty(const std::optional<std::vector<int>>& list) {
    // Static because callers receive a reference, which must stay valid after the call returns.
    static const std::vector<int> kEmpty;
    return list ? *list : kEmpty;
}
}  // namespace

void InvenData::AddShip(int resIdx) { Append(_ships, resIdx); }
void InvenData::AddPlanet(int resIdx) { Append(_planets, resIdx); }

void InvenData::AddItem(Res::LoaderType loaderType, int resIdx) {
    if (RecordTables::IsShip(loaderType)) {
        AddShip(resIdx);
    } else {
        AddPlanet(resIdx);
    }
}

int InvenData::TotalHasCount() const { return static_cast<int>(OrEmpty(_ships).size() + OrEmpty(_planets).size()); }

const std::vector<int>& InvenData::Owned(Res::LoaderType loaderType) const {
    return OrEmpty(RecordTables::IsShip(loaderType) ? _ships : _planets);
}

nlohmann::json InvenData::ToJson() const {
    return {
        {"_money", _money}, {"_ships", RecordText::ListToJson(_ships)}, {"_planets", RecordText::ListToJson(_planets)}};
}

InvenData InvenData::FromJson(const RecordFields& fields) {
    // A missing or mistyped field throws out of these reads, so a half-filled record is never
    // returned.
    InvenData data;
    data._money = fields.Int("_money");
    data._ships = fields.IntList("_ships");
    data._planets = fields.IntList("_planets");
    return data;
}

}  // namespace og

/*
 * Corrects records in place against the game's tables and collects one entry, with the reason, for
 * each field it changes. The helpers each enforce one rule and add nothing when it holds; the
 * Repair overloads apply them to the fields of one record type. Repair the inventory before the
 * account, because the account's equipped items are checked against the inventory's owned lists.
 * Nothing is saved here, so the caller decides what to do with the result.
 */
#include "state/RecordRules.h"

#include <algorithm>
#include <functional>
#include <set>

#include "base/ConstHelper.h"

namespace og {

namespace {
using Repairs = std::vector<FieldRepair>;

std::string Field(std::string_view typeName, std::string_view key) {
    return std::string(typeName) + "." + std::string(key);
}

void AtLeastZero(Repairs& repairs, std::string field, int& value) {
    if (value >= 0) return;
    repairs.push_back({std::move(field), std::to_string(value) + " is below 0; set to 0"});
    value = 0;
}

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

// Keeps the first of each id that `known` accepts, in order; `ifEmpty` when none is left.
void KeepKnownOnce(Repairs& repairs, std::string field, std::optional<std::vector<int>>& list,
                   const std::function<bool(int)>& known, std::optional<int> ifEmpty) {
    // One pass sorts the ids into three lists. With 1, 2 and 3 known, a stored [2, 9, 2, 1] gives
    // kept [2, 1], unknown [9] and repeated [2]. An unknown id never enters `seen`, so it is
    // listed as unknown each time it occurs.
    std::vector<int> kept;
    std::vector<int> unknown;
    std::vector<int> repeated;
    std::set<int> seen;
    for (int id : list.value_or(std::vector<int>{})) {
        if (!known(id))
            unknown.push_back(id);
        else if (!seen.insert(id).second)
            repeated.push_back(id);
        else
            kept.push_back(id);
    }
    std::string change;
    if (!unknown.empty()) change = "ids not in the tables dropped (" + Join(unknown) + ")";
    if (!repeated.empty()) change += (change.empty() ? "" : "; ") + ("repeated ids dropped (" + Join(repeated) + ")");
    // A null list was walked as an empty one, so it gets the fallback too and counts as changed.
    if (kept.empty() && ifEmpty) {
        change += (change.empty() ? "" : "; ") + ("empty; set to [" + std::to_string(*ifEmpty) + "]");
        kept.push_back(*ifEmpty);
    }
    // Leaving here keeps the list untouched. A null list without a fallback therefore stays null
    // instead of turning into an empty one.
    if (change.empty()) return;
    repairs.push_back({std::move(field), change});
    list = std::move(kept);
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The starter item (index 1) when the table has it, else the table's first.
std::optional<int> Starter(const std::vector<int>& indices) {
    // An empty table has no starter, so the owned list may then end empty. A table of 3, 5, 8
    // gives 3, since it lacks 1.
    if (indices.empty()) return std::nullopt;
    return Contains(indices, 1) ? 1 : indices.front();
}

void EquippedOwned(Repairs& repairs, std::string field, int& equipped, const std::vector<int>& owned) {
    // With nothing owned there is no valid replacement, so the value stays. Otherwise the first
    // owned item takes over: equipped 4 with [2, 5] owned becomes 2.
    if (owned.empty() || Contains(owned, equipped)) return;
    repairs.push_back(
        {std::move(field), std::to_string(equipped) + " is not owned; set to " + std::to_string(owned.front())});
    equipped = owned.front();
}
}  // namespace

Repairs RecordRules::Repair(InvenData& data) const {
    Repairs repairs;
    AtLeastZero(repairs, Field(InvenData::kTypeName, "_money"), data._money);
    for (const auto loaderType : {Res::LoaderType::kShipLoader, Res::LoaderType::kPlanetLoader}) {
        const std::vector<int> indices = _tables.Indices(loaderType);
        const bool ship = RecordTables::IsShip(loaderType);
        // Both arms of the list conditional are lvalues of one type, so the member itself is
        // passed by reference and the repair lands in the record, not in a copy.
        KeepKnownOnce(
            repairs, Field(InvenData::kTypeName, ship ? "_ships" : "_planets"), ship ? data._ships : data._planets,
            [&](int id) { return Contains(indices, id); }, Starter(indices));
    }
    return repairs;
}

Repairs RecordRules::Repair(AccountData& data, const InvenData& inventory) const {
    Repairs repairs;
    AtLeastZero(repairs, Field(AccountData::kTypeName, "_score"), data._score);
    EquippedOwned(repairs, Field(AccountData::kTypeName, "_ship"), data._ship,
                  inventory.Owned(Res::LoaderType::kShipLoader));
    EquippedOwned(repairs, Field(AccountData::kTypeName, "_planet"), data._planet,
                  inventory.Owned(Res::LoaderType::kPlanetLoader));
    return repairs;
}

// Store records have no starter item: an owned list whose ids are all unknown ends empty.
Repairs RecordRules::Repair(StoreData& data) const {
    Repairs repairs;
    const auto known = [this](int id) { return _tables.IsStoreItem(id); };
    // A null list is a valid record of its own (never filled), so it stays null.
    if (data._ownedList) KeepKnownOnce(repairs, Field(StoreData::kTypeName, "_ownedList"), data._ownedList, known, {});
    if (data._itemToIdTbl) {
        std::vector<int> unknown;
        // The predicate also notes the key of each entry it drops, for the message. An entry stays
        // only if its key is a store item and its value is 0 or more: with item 7 known, 7 to 0
        // stays and 7 to -1 goes.
        std::erase_if(*data._itemToIdTbl, [&](const auto& entry) {
            const bool drop = !known(entry.first) || entry.second < 0;
            if (drop) unknown.push_back(entry.first);
            return drop;
        });
        if (!unknown.empty())
            repairs.push_back({Field(StoreData::kTypeName, "_itemToIdTbl"),
                               "entries for unknown items or with a negative offer dropped (" + Join(unknown) + ")"});
    }
    return repairs;
}

Repairs RecordRules::Repair(EtcData& data) const {
    Repairs repairs;
    const int value = data._slideSensitivity;
    // Both ends are valid steps. A stored -3 becomes 0, and a value above the maximum becomes the
    // maximum.
    const int clamped = std::clamp(value, 0, ConstHelper::MaxSlideSensitivity);
    if (clamped != value) {
        repairs.push_back(
            {Field(EtcData::kTypeName, "_slideSensitivity"), std::to_string(value) + " is outside 0.." +
                                                                 std::to_string(ConstHelper::MaxSlideSensitivity) +
                                                                 "; set to " + std::to_string(clamped)});
        data._slideSensitivity = clamped;
    }
    return repairs;
}

}  // namespace og

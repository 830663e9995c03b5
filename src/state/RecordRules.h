#pragma once
// The rules every saved record must keep, checked against the game's tables: gold and
// scores 0 ... 2^31 - 1, the five sensitivity steps, owned lists non-empty, without
// duplicates and naming only items of the tables, equipped items owned. Repair brings a
// record to the nearest valid one and says, field by field, what it changed.

#include <string>
#include <vector>

#include "state/AccountData.h"
#include "state/EtcData.h"
#include "state/InvenData.h"
#include "state/RecordTables.h"
#include "state/StoreData.h"

namespace og {

// One field that broke a rule: "InvenData._money", "-5 is below 0; set to 0".
struct FieldRepair {
    std::string field;
    std::string change;
    std::string Describe() const { return field + ": " + change; }
};

class RecordRules {
public:
    // `tables` must outlive this object.
    explicit RecordRules(const RecordTables& tables) : _tables(tables) {}

    // Each Repair changes only what breaks a rule and returns one entry per changed field;
    // none for a valid record.
    std::vector<FieldRepair> Repair(InvenData& data) const;
    // Needs the (valid) inventory: an equipped item must be owned.
    std::vector<FieldRepair> Repair(AccountData& data, const InvenData& inventory) const;
    std::vector<FieldRepair> Repair(StoreData& data) const;
    std::vector<FieldRepair> Repair(EtcData& data) const;

private:
    const RecordTables& _tables;
};

}  // namespace og

#pragma once
// The store record, saved under "store": ids of the store offers' items already acquired.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "state/RecordText.h"

namespace og {

struct StoreData {
    static constexpr std::string_view kTypeName = "StoreData";

    std::optional<std::vector<int>> _ownedList = std::vector<int>{};        // no duplicates
    std::optional<std::map<int, int>> _itemToIdTbl = std::map<int, int>{};  // item id to offer id

    nlohmann::json ToJson() const;
    static StoreData FromJson(const RecordFields& fields);
    bool operator==(const StoreData&) const = default;
};

}  // namespace og

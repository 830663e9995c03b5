#pragma once
// The account record, saved under "accountData": best score and the equipped items.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "state/RecordText.h"

namespace og {

struct AccountData {
    static constexpr std::string_view kTypeName = "AccountData";

    int _score = 0;   // best round score so far
    int _ship = 0;    // `_resIdx` of the equipped ship
    int _planet = 0;  // `_resIdx` of the equipped planet

    nlohmann::json ToJson() const;
    static AccountData FromJson(const RecordFields& fields);
    bool operator==(const AccountData&) const = default;
};

}  // namespace og

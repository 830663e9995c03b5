/*
 * Converts the account record to JSON and back; both directions use the same three keys, so a key
 * changed in one must change in the other.
 */
#include "state/AccountData.h"

#include <nlohmann/json.hpp>

namespace og {

nlohmann::json AccountData::ToJson() const { return {{"_score", _score}, {"_ship", _ship}, {"_planet", _planet}}; }

AccountData AccountData::FromJson(const RecordFields& fields) {
    AccountData data;
    data._score = fields.Int("_score");
    data._ship = fields.Int("_ship");
    data._planet = fields.Int("_planet");
    return data;
}

}  // namespace og

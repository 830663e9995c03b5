/*
 * Converts the misc record to JSON and back under the same three keys, which have to match; the
 * sensitivity gets no range check here.
 */
#include "state/EtcData.h"

#include <nlohmann/json.hpp>

namespace og {

nlohmann::json EtcData::ToJson() const {
    return {{"_soundOff", _soundOff}, {"_effectOff", _effectOff}, {"_slideSensitivity", _slideSensitivity}};
}

EtcData EtcData::FromJson(const RecordFields& fields) {
    EtcData data;
    data._soundOff = fields.Bool("_soundOff");
    data._effectOff = fields.Bool("_effectOff");
    data._slideSensitivity = fields.Int("_slideSensitivity");
    return data;
}

}  // namespace og

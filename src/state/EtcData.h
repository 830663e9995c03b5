#pragma once
// The misc record, saved under "etc": sound and effect switches, joystick sensitivity.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "state/RecordText.h"

namespace og {

struct EtcData {
    static constexpr std::string_view kTypeName = "EtcData";

    bool _soundOff = false;
    bool _effectOff = false;    // no shock waves and no bloom
    int _slideSensitivity = 0;  // 0..ConstHelper::MaxSlideSensitivity

    nlohmann::json ToJson() const;
    static EtcData FromJson(const RecordFields& fields);
    bool operator==(const EtcData&) const = default;
};

}  // namespace og

/*
 * Loads the misc record, holds the joystick sensitivity within its steps and derives the dead zone
 * from it.
 */
#include "state/EtcInfo.h"

#include <algorithm>

#include "base/ConstHelper.h"

namespace og {

float EtcInfo::DeadZone() const {
    // Grows in a straight line with the steps below the maximum: two steps below it give 0.05 +
    // 0.1 * 2 = 0.25.
    return ConstHelper::JoystickDefaultDeadJone +
           ConstHelper::JoystickDeadJone *
               static_cast<float>(ConstHelper::MaxSlideSensitivity - _data._slideSensitivity);
}

void EtcInfo::SetSlideSensitivity(int value) {
    _data._slideSensitivity = std::clamp(value, 0, ConstHelper::MaxSlideSensitivity);
}

void EtcInfo::FirstSetting(GameInfo& /*owner*/) { LoadDataFromLocal(); }

void EtcInfo::LoadDataFromLocal() {
    LoadOr([] {
        return EtcData{._soundOff = false, ._effectOff = false, ._slideSensitivity = ConstHelper::MaxSlideSensitivity};
    });
}

}  // namespace og

#include "state/EtcInfo.h"

#include "core/ConstHelper.h"

namespace og {

float EtcInfo::DeadZone() const {
    return ConstHelper::JoystickDefaultDeadJone +
           ConstHelper::JoystickDeadJone *
               static_cast<float>(ConstHelper::MaxSlideSensitivity - _data._slideSensitivity);
}

void EtcInfo::FirstSetting(GameInfo& /*owner*/) { LoadDataFromLocal(); }

void EtcInfo::LoadDataFromLocal() {
    LoadOr([] {
        return EtcData{._soundOff = false, ._effectOff = false, ._slideSensitivity = ConstHelper::MaxSlideSensitivity};
    });
}

}  // namespace og

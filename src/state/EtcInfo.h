#pragma once
// Holder of the misc record: sound and effect switches and the joystick sensitivity.

#include "state/EtcData.h"
#include "state/RecordHolder.h"

namespace og {

class GameInfo;

class EtcInfo final : public RecordHolder<EtcData> {
public:
    static constexpr std::string_view kSaveKey = "etc";

    EtcInfo() : RecordHolder(kSaveKey) {}

    bool SoundOff() const { return _data._soundOff; }
    void SetSoundOff(bool value) { _data._soundOff = value; }
    bool EffectOff() const { return _data._effectOff; }
    void SetEffectOff(bool value) { _data._effectOff = value; }
    int SlideSensitivity() const { return _data._slideSensitivity; }
    // Held within the steps 0..ConstHelper::MaxSlideSensitivity.
    void SetSlideSensitivity(int value);
    // The joystick dead zone: 0.05 at the highest sensitivity, 0.1 more per step below it.
    float DeadZone() const;

    // The owner is not kept.
    void FirstSetting(GameInfo& owner);
    // A fresh record when none is stored: sound on, effects on, sensitivity at its highest.
    void LoadDataFromLocal();
};

}  // namespace og

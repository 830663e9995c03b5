#pragma once
// What the pause popup and the lobby settings share: the sound and effect switches and the
// joystick sensitivity slider, read from the misc record at setup and written back to it
// in memory (the record is saved with the others at the next save).

#include <string_view>

#include "base/ConstHelper.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/Popup.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class SettingsPopup : public Popup {
public:
    // The slider snaps to one value per sensitivity, 0..MaxSlideSensitivity.
    static constexpr int kSensitivitySteps = ConstHelper::MaxSlideSensitivity + 1;

    // The sensitivity a slider value stores: value × MaxSlideSensitivity, truncated.
    static int SensitivityOf(float sliderValue);

    void SetupDialog() override;
    // Flips SoundOff (the switch is ticked while sound is off) and applies it to the volumes.
    void OnClickSoundBt();
    // Flips EffectOff and posts RefreshEffectOnOff.
    void OnClickEffectBt();
    // Stores the sensitivity of the slider's value.
    void OnChangeSlideSensitivity();
    // Closes with kCancel, silently, unless another popup is listed.
    void OnClickBackBt() override;

protected:
    // The frame ("Frame", `frameHeight` tall) with the title, the switches "SoundBt" and
    // "EffectBt" and the slider "SensitivitySl", wired to `popup`; the derived templates add
    // their buttons to the returned frame below the slider.
    static engine::SceneObject& BuildFrame(engine::Runtime& rt, engine::SceneObject& root, SettingsPopup& popup,
                                           float frameHeight);
    // Where the derived templates place their first row of buttons, in frame points.
    static constexpr float kButtonRowY = -230.0f;
    // The close button's place in the top right corner of a frame `frameHeight` tall.
    static engine::Vec2 CloseCorner(float frameHeight);

    virtual std::string_view TitleCaption() const = 0;
    // The pause popup clicks before it flips a switch (so switching sound on is silent),
    // the lobby settings after it (so switching sound off is).
    virtual bool ClickBeforeSwitch() const = 0;

private:
    // The click sound and `flip`, in this popup's order.
    template <class Flip>
    void ClickAndFlip(Flip flip);

    engine::Ref<engine::Label> _nameLb;
    engine::Ref<engine::Label> _slideSensitivityLb;
    engine::Ref<engine::Toggle> _soundToggle;
    engine::Ref<engine::Toggle> _effectToggle;
    engine::Ref<engine::Slider> _sensitivitySl;
};

}  // namespace og

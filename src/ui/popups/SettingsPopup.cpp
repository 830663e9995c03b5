/*
 * Builds and runs the controls shared by two settings popups, with the misc record deciding what
 * they show. BuildFrame creates the widgets and wires their change events to the handlers;
 * SetupDialog copies the record into the widgets without raising those events. From then on a
 * change goes from widget to handler to record, followed at once by SaveData, and the switches are
 * set again from the record. BuildFrame has to run before SetupDialog for the controls to show
 * anything, since missing widgets are skipped.
 */
#include "ui/popups/SettingsPopup.h"

#include <cmath>

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"
#include "ui/widgets/SettingWidgets.h"

namespace og {

namespace {
constexpr float kFrameWidth = 920.0f;
constexpr float kTextWidth = 800.0f;
constexpr float kTitleOffset = 90.0f;  // below the frame's top edge
constexpr float kCornerInset = 85.0f;
constexpr float kSoundY = 260.0f;
constexpr float kEffectY = 110.0f;
constexpr float kSliderLabelY = -20.0f;
constexpr float kSliderY = -110.0f;
constexpr float kMax = static_cast<float>(ConstHelper::MaxSlideSensitivity);

void SetText(engine::Ref<engine::Label>& label, std::string_view captId) {
    if (engine::Label* lb = label.Get()) lb->SetText(ResourceMgr::GetCapt(captId));
}
// The misc record stores "off" flags; a switch beside "Sound" reads ON while sound plays.
void ShowSwitch(engine::Ref<engine::Toggle>& toggle, bool off) {
    if (engine::Toggle* t = toggle.Get()) t->SetWithoutNotify(!off);
}
}  // namespace

engine::Vec2 SettingsPopup::CloseCorner(float frameHeight) {
    // Half the frame less the inset, measured from the frame's centre: a frame 1000 tall puts the
    // button at (460 - 85, 500 - 85) = (375, 415).
    return {kFrameWidth / 2.0f - kCornerInset, frameHeight / 2.0f - kCornerInset};
}

// Truncation drops to the step below: were the maximum 10, a value of 0.57 would give 5.7 and
// store 5.
int SettingsPopup::SensitivityOf(float sliderValue) { return static_cast<int>(std::trunc(sliderValue * kMax)); }

engine::SceneObject& SettingsPopup::BuildFrame(engine::Runtime& rt, engine::SceneObject& root, SettingsPopup& popup,
                                               float frameHeight) {
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, {kFrameWidth, frameHeight});

    popup._nameLb = &UiLayout::Text(rt, frame, "NameLb", kTextWidth, UiLayout::kTitleFontSize,
                                    {0, frameHeight / 2.0f - kTitleOffset});
    auto sound = SettingWidgets::Switch(rt, frame, "SoundBt", {0, kSoundY});
    sound.label.SetText(ResourceMgr::GetCapt(CaptionId::kSound));
    // The toggle's new state is ignored: the handler flips the stored flag and sets the switch
    // from that, so the record decides.
    sound.toggle.onChange.Add([&popup](bool) { popup.OnClickSoundBt(); });
    popup._soundToggle = &sound.toggle;
    auto effect = SettingWidgets::Switch(rt, frame, "EffectBt", {0, kEffectY});
    effect.label.SetText(ResourceMgr::GetCapt(CaptionId::kEffect));
    effect.toggle.onChange.Add([&popup](bool) { popup.OnClickEffectBt(); });
    popup._effectToggle = &effect.toggle;

    popup._slideSensitivityLb =
        &UiLayout::Text(rt, frame, "SlideSensitivityLb", kTextWidth, UiLayout::kBodyFontSize, {0, kSliderLabelY});
    engine::Slider& slider = SettingWidgets::Bar(rt, frame, "SensitivitySl", {0, kSliderY}, true);
    slider.SetNumberOfSteps(kSensitivitySteps);
    SettingWidgets::StepMarks(rt, slider, kSensitivitySteps);
    slider.onChange.Add([&popup](float) { popup.OnChangeSlideSensitivity(); });
    popup._sensitivitySl = &slider;
    for (auto* label : {popup._nameLb.Get(), popup._slideSensitivityLb.Get()}) label->SetDepth(2);
    return frame;
}

void SettingsPopup::SetupDialog() {
    Popup::SetupDialog();
    SetText(_nameLb, TitleCaption());
    SetText(_slideSensitivityLb, CaptionId::kSlideSensitivity);
    const GameInfo* info = context().records;
    // Without records the captions are set but the controls keep whatever state they had.
    if (!info) return;
    const EtcInfo& etc = info->etcInfo();
    ShowSwitch(_soundToggle, etc.SoundOff());
    ShowSwitch(_effectToggle, etc.EffectOff());
    // Set silently, or filling in the slider would run OnChangeSlideSensitivity. Dividing by the
    // maximum undoes the scaling in SensitivityOf.
    if (engine::Slider* slider = _sensitivitySl.Get())
        slider->SetValueWithoutNotify(static_cast<float>(etc.SlideSensitivity()) / kMax);
}

template <class Flip>
void SettingsPopup::ClickAndFlip(Flip flip) {
    GameInfo* info = context().records;
    if (ClickBeforeSwitch()) SoundMgr::PlayClickSound();
    if (info) {
        flip(info->etcInfo());
        info->SaveData("settings");
    }
    if (!ClickBeforeSwitch()) SoundMgr::PlayClickSound();
}

void SettingsPopup::OnClickSoundBt() {
    ClickAndFlip([this](EtcInfo& etc) {
        etc.SetSoundOff(!etc.SoundOff());
        ShowSwitch(_soundToggle, etc.SoundOff());
        // The volumes are applied inside the flip, so a click played before it follows the old
        // setting and one played after it the new.
        if (SoundMgr* sound = SoundMgr::Instance()) sound->ApplyVolumes();
    });
}

void SettingsPopup::OnClickEffectBt() {
    ClickAndFlip([this](EtcInfo& etc) {
        etc.SetEffectOff(!etc.EffectOff());
        ShowSwitch(_effectToggle, etc.EffectOff());
        context().Post(EventMsg(GameEventType::RefreshEffectOnOff));
    });
}

void SettingsPopup::OnChangeSlideSensitivity() {
    const engine::Slider* slider = _sensitivitySl.Get();
    GameInfo* info = context().records;
    if (!slider || !info) return;
    const int step = SensitivityOf(slider->value());
    // A drag can send many values that fall in one step; returning here saves once per changed
    // step and not once per event.
    if (step == info->etcInfo().SlideSensitivity()) return;
    info->etcInfo().SetSlideSensitivity(step);
    info->SaveData("settings");
}

void SettingsPopup::OnClickBackBt() { CancelUnlessOthersListed(); }

}  // namespace og

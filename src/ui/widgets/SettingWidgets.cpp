/*
 * Builds slider and countdown bars, step marks, labelled switches and icon buttons from UiLayout's
 * pieces, under a parent the caller gives. Bar, Switch and IconButton return the components they
 * made, and the caller sets captions and later values on those. StepMarks belongs to a finished
 * bar and must get the same size for its marks to meet the bar's ends. Depths count up from one
 * base, so fills, thumbs and check marks cover what they lie on.
 */
#include "ui/widgets/SettingWidgets.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprite.h"
#include "ui/UiLayout.h"

namespace og::SettingWidgets {

namespace {
constexpr int kTrackDepth = 2;
constexpr engine::Vec2 kThumbSize{72.0f, 96.0f};
constexpr engine::Vec2 kStepMarkSize{10.0f, 26.0f};
constexpr float kStepMarkGap = 14.0f;
constexpr engine::Vec2 kSwitchSize{150.0f, 120.0f};
constexpr float kRowWidth = 720.0f;
constexpr engine::Vec2 kIconButtonSize{130.0f, 130.0f};
constexpr engine::Vec2 kIconSize{80.0f, 80.0f};
}  // namespace

engine::Slider& Bar(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                    bool withThumb, engine::Vec2 size) {
    engine::UiSprite& track =
        UiLayout::Sprite(rt, parent, std::move(name), withThumb ? "slider_track" : "countdown_bar_bg", size, pos);
    track.SetDepth(kTrackDepth);
    engine::UiSprite& fill =
        UiLayout::Sprite(rt, track.gameObject(), "FillSp", withThumb ? "slider_fill" : "countdown_bar_fill", size,
                         {-size.x / 2.0f, 0.0f});
    // With its pivot on the left edge and its position at minus half the width, the fill keeps
    // that end fixed and grows to the right.
    fill.SetPivot({0.0f, 0.5f});
    fill.SetDepth(kTrackDepth + 1);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetForeground(&fill);
    if (withThumb) {
        engine::UiSprite& thumb = UiLayout::Sprite(rt, track.gameObject(), "ThumbSp", "slider_thumb", kThumbSize);
        thumb.SetDepth(kTrackDepth + 2);
        slider.SetThumb(&thumb.gameObject());
    }
    // SetValue only redraws on a change: start from a drawn empty bar.
    slider.SetValueWithoutNotify(1.0f);
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

void StepMarks(engine::Runtime& rt, engine::Slider& bar, int steps, engine::Vec2 size) {
    // A single mark has no spacing, and `steps - 1` would divide by zero below.
    if (steps < 2) return;
    // The centre of the marks, 14 clear of the bar: for a bar 40 high, -(20 + 13 + 14) = -47.
    const float below = -(size.y / 2.0f + kStepMarkSize.y / 2.0f + kStepMarkGap);
    for (int i = 0; i < steps; ++i) {
        // Both ends get a mark: 4 steps on a bar 600 wide give -300, -100, 100 and 300.
        const float x = -size.x / 2.0f + size.x * static_cast<float>(i) / static_cast<float>(steps - 1);
        UiLayout::Sprite(rt, bar.gameObject(), "Tick" + std::to_string(i), "slider_fill", kStepMarkSize, {x, below})
            .SetDepth(kTrackDepth);
    }
}

LabelledSwitch Switch(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos) {
    // The row's name has to be made before `name` is moved into the box below.
    engine::SceneObject& row = UiLayout::Node(rt, parent, name + "Row", pos);
    // In the 720 wide row the label takes 570, from -360 to 210, and the switch the remaining 150
    // up to 360.
    engine::Label& label = UiLayout::Text(rt, row, "Lb", kRowWidth - kSwitchSize.x, UiLayout::kBodyFontSize,
                                          {-kSwitchSize.x / 2.0f, 0.0f});
    label.SetAlignment(engine::Label::Alignment::Left);
    label.SetDepth(kTrackDepth);
    engine::UiSprite& box = UiLayout::Sprite(rt, row, std::move(name), "toggle_off", kSwitchSize,
                                             {(kRowWidth - kSwitchSize.x) / 2.0f, 0.0f});
    box.SetDepth(kTrackDepth);
    engine::UiSprite& mark = UiLayout::Sprite(rt, box.gameObject(), "CheckSp", "toggle_on", kSwitchSize);
    mark.SetDepth(kTrackDepth + 1);
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    toggle.SetCheckmark(&mark);
    return {toggle, label};
}

engine::Button& IconButton(engine::Runtime& rt, engine::SceneObject& parent, std::string name, std::string_view icon,
                           engine::Vec2 pos, std::function<void()> onClick) {
    auto made = UiLayout::Button(rt, parent, std::move(name), pos, std::move(onClick), kIconButtonSize);
    // The icon takes the depth of the button's own label, which gets no text here.
    UiLayout::Sprite(rt, made.button.gameObject(), "IconSp", icon, kIconSize).SetDepth(made.label.depth());
    return made.button;
}

}  // namespace og::SettingWidgets

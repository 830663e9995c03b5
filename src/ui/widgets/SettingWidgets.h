#pragma once
// Builders for the bars and switches of the result and settings popups, in UI points like
// UiLayout. Each sits above a popup frame (depth 2 and up).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Label;
class Runtime;
class SceneObject;
class Slider;
class Toggle;
}  // namespace engine

namespace og::SettingWidgets {

inline constexpr engine::Vec2 kBarSize{720.0f, 56.0f};

// A horizontal bar on the object `name`: the track takes the presses, the fill grows from
// its left edge, the thumb (when `withThumb`) rides on the value. Starts at 0.
engine::Slider& Bar(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                    bool withThumb, engine::Vec2 size = kBarSize);

// Marks under a stepped bar, one per step from its left end to its right ("Tick0", ...).
void StepMarks(engine::Runtime& rt, engine::Slider& bar, int steps, engine::Vec2 size = kBarSize);

struct LabelledSwitch {
    engine::Toggle& toggle;  // on the object `name`; its mark shows while it is on
    engine::Label& label;    // the caption to its left, on the child "Lb" of the row
};
// A row: the caption on the left and the switch, a finger-sized box, on the right.
LabelledSwitch Switch(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos);

// A square button showing the "Ui" atlas sprite `icon`, such as a frame's close corner.
engine::Button& IconButton(engine::Runtime& rt, engine::SceneObject& parent, std::string name, std::string_view icon,
                           engine::Vec2 pos, std::function<void()> onClick);

}  // namespace og::SettingWidgets

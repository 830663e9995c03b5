#pragma once
// Small builders the page and popup templates share, in UI points of the 1080 × 1920 virtual
// screen (origin at the centre, y up). Buttons default to a size a thumb hits easily.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Label;
class Runtime;
class SceneObject;
class UiSprite;
}  // namespace engine

namespace og {
class Popup;
}

namespace og::UiLayout {

inline constexpr engine::Vec2 kButtonSize{360.0f, 140.0f};
// Twice the virtual screen: covers it whatever the letterboxing.
inline constexpr engine::Vec2 kCoverSize{2160.0f, 3840.0f};
inline constexpr float kBodyFontSize = 46.0f;
inline constexpr float kTitleFontSize = 56.0f;
inline constexpr float kButtonFontSize = 48.0f;

// An empty object under `parent` at `pos`.
engine::SceneObject& Node(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos = {});
// A sliced sprite of the "Ui" atlas.
engine::UiSprite& Sprite(engine::Runtime& rt, engine::SceneObject& parent, std::string name,
                         std::string_view spriteName, engine::Vec2 size, engine::Vec2 pos = {});
// A centred label that wraps at `width`.
engine::Label& Text(engine::Runtime& rt, engine::SceneObject& parent, std::string name, float width, float fontSize,
                    engine::Vec2 pos = {});
// A full-screen sheet that dims the page and takes the taps meant for what lies below.
void InputBlocker(engine::Runtime& rt, engine::SceneObject& parent);
// A popup's root: its main panel, the input blocker behind it and its "Frame" sprite of
// `size` (depth 1), which is returned for the popup's own widgets.
engine::SceneObject& PopupFrame(engine::Runtime& rt, engine::SceneObject& root, Popup& popup, engine::Vec2 size);

struct CaptionButton {
    engine::Button& button;
    engine::Label& label;  // the caption, on the child "Lb"
};
// A button with a caption label, drawn above a popup frame (depth 2, caption 3); `onClick`
// runs on each click.
CaptionButton Button(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                     std::function<void()> onClick, engine::Vec2 size = kButtonSize);
// A button showing the sprite `iconName` (child "Icon") on the usual face, same depths.
engine::Button& IconButton(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                           std::string_view iconName, std::function<void()> onClick, engine::Vec2 size);

}  // namespace og::UiLayout

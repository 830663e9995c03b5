/*
 * Builds the common widgets of pages and popups in layers. Node makes the placed object, Sprite
 * and Text each put one widget on a new node, and the buttons, the input blocker and the popup
 * frame are put together from those. Each result belongs to an object under the given parent, and
 * callers receive references to adjust it further. Depths are set here so that a popup's frame,
 * its button faces and their captions stack in that order.
 */
#include "ui/UiLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSprite.h"
#include "ui/Popup.h"
#include "ui/UiAtlasLoader.h"

namespace og::UiLayout {

namespace {
constexpr std::string_view kAtlas = "Ui";
constexpr int kButtonDepth = 2;
constexpr float kIconShare = 0.7f;  // of the face's shorter side
}  // namespace

engine::SceneObject& Node(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos) {
    engine::SceneObject& node = rt.CreateObject(std::move(name), &parent.transform());
    node.transform().SetLocalPosition({pos.x, pos.y, 0.0f});
    return node;
}

engine::UiSprite& Sprite(engine::Runtime& rt, engine::SceneObject& parent, std::string name,
                         std::string_view spriteName, engine::Vec2 size, engine::Vec2 pos) {
    auto& sprite = Node(rt, parent, std::move(name), pos).AddComponent<engine::UiSprite>();
    // The first sprite built may load the atlas; when it cannot be used this sets null and the
    // sprite draws nothing.
    sprite.SetAtlas(EnsureUiAtlas(kAtlas));
    sprite.SetSpriteName(std::string(spriteName));
    sprite.SetType(engine::UiSprite::Type::Sliced);
    sprite.SetSize(size);
    return sprite;
}

engine::Label& Text(engine::Runtime& rt, engine::SceneObject& parent, std::string name, float width, float fontSize,
                    engine::Vec2 pos) {
    auto& label = Node(rt, parent, std::move(name), pos).AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    // The width stays fixed and the height follows the wrapped text, so a long caption grows
    // taller, not wider.
    label.SetOverflow(engine::Label::Overflow::ResizeHeight);
    label.SetAlignment(engine::Label::Alignment::Center);
    label.SetWidth(width);
    return label;
}

void InputBlocker(engine::Runtime& rt, engine::SceneObject& parent) {
    engine::UiSprite& sheet = Sprite(rt, parent, "Blocker", "panel", kCoverSize);
    sheet.SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    // The button has no click handler: it is there to take the taps. Its pressed colour equals the
    // sheet's own, so a tap on the dimmed area does not make it flash.
    sheet.gameObject().AddComponent<engine::Button>().SetPressedColor(sheet.color());
}

engine::SceneObject& PopupFrame(engine::Runtime& rt, engine::SceneObject& root, Popup& popup, engine::Vec2 size) {
    popup.SetMainPanel(root.AddComponent<engine::Panel>());
    InputBlocker(rt, root);
    engine::UiSprite& frame = Sprite(rt, root, "Frame", "popup_frame", size);
    frame.SetDepth(1);
    return frame.gameObject();
}

CaptionButton Button(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                     std::function<void()> onClick, engine::Vec2 size) {
    engine::UiSprite& face = Sprite(rt, parent, std::move(name), "btn_normal", size, pos);
    face.SetDepth(kButtonDepth);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    // Narrower than the face by 24 points, 12 on each side: the default width of 360 leaves 336
    // for the caption.
    engine::Label& label = Text(rt, face.gameObject(), "Lb", size.x - 24.0f, kButtonFontSize);
    // One above the face, 2 + 1 = 3, so that the face does not cover its caption.
    label.SetDepth(face.depth() + 1);
    return {button, label};
}

engine::Button& IconButton(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                           std::string_view iconName, std::function<void()> onClick, engine::Vec2 size) {
    engine::UiSprite& face = Sprite(rt, parent, std::move(name), "btn_normal", size, pos);
    face.SetDepth(kButtonDepth);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    // The icon is a square fitted to the shorter side: a face of 200 by 120 gets 120 * 0.7 = 84
    // points.
    const float side = std::min(size.x, size.y) * kIconShare;
    engine::UiSprite& icon = Sprite(rt, face.gameObject(), "Icon", iconName, {side, side});
    // Sprite sets the sliced type, which suits stretching frames; an icon is scaled as a whole
    // instead.
    icon.SetType(engine::UiSprite::Type::Simple);
    icon.SetDepth(kButtonDepth + 1);
    return button;
}

}  // namespace og::UiLayout

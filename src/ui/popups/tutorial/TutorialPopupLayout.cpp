// The tutorial overlay's layout: one card per page near the top of the screen.

#include <array>
#include <string>

#include "data/ResourceMgr.h"
#include "effects/ScreenEdgeAnchor.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"
#include "ui/popups/tutorial/TutorialPopup.h"

namespace og {

namespace {
// The card sits at the top, over the score and the fever gauge (neither counts in the
// tutorial), above the hearts: the play field between them and the stick's area below stay
// clear, and the held units show. A page's button goes to the card's right.
constexpr engine::Vec2 kCardPos{0.0f, 812.0f};
constexpr engine::Vec2 kCardSize{1000.0f, 272.0f};
constexpr float kCardAlpha = 1.0f;  // opaque: the score beneath must not show through
constexpr float kTextWidth = 920.0f;
constexpr float kTextWidthBesideButton = 650.0f;
constexpr float kTextXBesideButton = -150.0f;
constexpr float kTitleY = 80.0f;
constexpr float kDescY = -30.0f;
constexpr float kDescFontSize = 40.0f;
constexpr engine::Vec2 kButtonPos{340.0f, 0.0f};
constexpr engine::Vec2 kButtonSize{250.0f, 110.0f};
// Pages whose step waits for something on the play field have no button to skip it.
constexpr std::array kPageHasButton{true, false, false, false, false, false, true, true};

TutorialPopupPageUiData BuildPage(engine::Runtime& rt, engine::SceneObject& parent, size_t index,
                                  TutorialPopup& popup) {
    engine::SceneObject& page = UiLayout::Node(rt, parent, "Page" + std::to_string(index), kCardPos);
    page.AddComponent<ScreenEdgeAnchor>();  // over the score, wherever the HUD's top goes
    // On a child of its own: the alpha of a widget carries down to the widgets below it.
    engine::UiSprite& card = UiLayout::Sprite(rt, page, "Card", "popup_frame", kCardSize);
    card.SetDepth(1);
    card.SetAlpha(kCardAlpha);
    TutorialPopupPageUiData data;
    data._pageUi = &page;
    const bool button = kPageHasButton[index];
    const float width = button ? kTextWidthBesideButton : kTextWidth;
    const float x = button ? kTextXBesideButton : 0.0f;
    engine::Label& title = UiLayout::Text(rt, page, "TitleLb", width, UiLayout::kTitleFontSize, {x, kTitleY});
    engine::Label& desc = UiLayout::Text(rt, page, "DescLb", width, kDescFontSize, {x, kDescY});
    for (engine::Label* label : {&title, &desc}) {
        label->SetDepth(2);
        data._labels.emplace_back(label);
    }
    if (button) {
        auto next = UiLayout::Button(
            rt, page, "NextBt", kButtonPos, [&popup] { popup.OnClickNextBt(); }, kButtonSize);
        next.label.SetText(ResourceMgr::GetCapt(CaptionId::kOk));
        data._btn = &next.button;
    }
    page.SetActive(false);
    return data;
}
}  // namespace

engine::SceneObject& TutorialPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("TutorialPopup");
    auto& popup = root.AddComponent<TutorialPopup>();
    popup.SetMainPanel(root.AddComponent<engine::Panel>());
    engine::SceneObject& main = UiLayout::Node(rt, root, "TutorialUi0");
    TutorialPopupUiData ui;
    ui._mainUi = &main;
    for (size_t i = 0; i < kPageHasButton.size(); ++i) ui._pageUis.push_back(BuildPage(rt, main, i, popup));
    popup._tutorialUis.push_back(std::move(ui));
    return root;
}

}  // namespace og

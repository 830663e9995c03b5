#include "ui/TutorialPopupLayout.h"

#include <array>
#include <string>

#include "data/ResourceMgr.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "ui/CaptionIds.h"
#include "ui/TutorialPopup.h"
#include "ui/UiLayout.h"

namespace og::TutorialPopupLayout {

namespace {
// The card sits at the bottom, under the stage's guide: clear of the HUD above and of the
// first unit's path from above; a unit flying in behind it still shows through.
constexpr engine::Vec2 kCardPos{0.0f, -770.0f};
constexpr engine::Vec2 kCardSize{1000.0f, 340.0f};
constexpr float kCardAlpha = 0.85f;
constexpr float kTextWidth = 920.0f;
constexpr float kTitleY = 110.0f;
constexpr float kDescY = 15.0f;
constexpr float kButtonY = -100.0f;
constexpr engine::Vec2 kButtonSize{360.0f, 120.0f};
// Pages whose step waits for something on the play field have no button to skip it.
constexpr std::array kPageHasButton{true, false, false, false, false, false, true, true};

TutorialPopupPageUiData BuildPage(engine::Runtime& rt, engine::SceneObject& parent, size_t index,
                                  TutorialPopup& popup) {
    engine::SceneObject& page = UiLayout::Node(rt, parent, "Page" + std::to_string(index), kCardPos);
    // On a child of its own: the alpha of a widget carries down to the widgets below it.
    engine::UiSprite& card = UiLayout::Sprite(rt, page, "Card", "popup_frame", kCardSize);
    card.SetDepth(1);
    card.SetAlpha(kCardAlpha);
    TutorialPopupPageUiData data;
    data._pageUi = &page;
    engine::Label& title = UiLayout::Text(rt, page, "TitleLb", kTextWidth, UiLayout::kTitleFontSize, {0, kTitleY});
    engine::Label& desc = UiLayout::Text(rt, page, "DescLb", kTextWidth, UiLayout::kBodyFontSize, {0, kDescY});
    for (engine::Label* label : {&title, &desc}) {
        label->SetDepth(2);
        data._labels.emplace_back(label);
    }
    if (kPageHasButton[index]) {
        auto next = UiLayout::Button(rt, page, "NextBt", {0, kButtonY}, [&popup] { popup.OnClickNextBt(); }, kButtonSize);
        next.label.SetText(ResourceMgr::GetCapt(CaptionId::kOk));
        data._btn = &next.button;
    }
    page.SetActive(false);
    return data;
}
}  // namespace

engine::SceneObject& Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("TutorialPopup");
    auto& popup = root.AddComponent<TutorialPopup>();
    popup.SetMainPanel(root.AddComponent<engine::Panel>());
    engine::SceneObject& main = UiLayout::Node(rt, root, "TutorialUi0");
    TutorialPopupUiData ui;
    ui._mainUi = &main;
    for (size_t i = 0; i < kPageHasButton.size(); ++i) ui._pageUis.push_back(BuildPage(rt, main, i, popup));
    popup.AddTutorialUi(std::move(ui));
    return root;
}

}  // namespace og::TutorialPopupLayout

/*
 * Builds a hidden banner and runs one letter tween over its text twice, forward and then in
 * reverse, before calling the caller back. Build ties the end of the tween to OnFinishedTween, so
 * a message that runs through enters it twice, and _forward tells the two ends apart. Show leaves
 * the object's active state alone, so the caller has to switch the banner on.
 */
#include "ui/hud/BattleMsgUi.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr std::string_view kYellow = "yellow";
constexpr engine::Vec2 kPos{0.0f, 260.0f};
constexpr float kWidth = 1000.0f;
constexpr float kFontSize = 88.0f;
constexpr float kLettersPerSecond = 24.0f;
constexpr int kDepth = 40;  // above the pages, below the fade overlay
}  // namespace

BattleMsgUi& BattleMsgUi::Build(engine::Runtime& rt, engine::SceneObject& parent) {
    engine::SceneObject& root = UiLayout::Node(rt, parent, "BattleMsgUi");
    root.AddComponent<engine::Panel>().SetDepth(kDepth);
    auto& banner = root.AddComponent<BattleMsgUi>();
    engine::Label& label = UiLayout::Text(rt, root, "ContentLb", kWidth, kFontSize, kPos);
    label.SetEffect(engine::TextEffect::Outline);
    label.SetApplyGradient(true);
    auto& letters = label.gameObject().AddComponent<engine::TweenLetters>();
    letters.onFinished.Add([&banner] { banner.OnFinishedTween(); });
    banner._contentLb = &label;
    banner._tweenLetters = &letters;
    root.SetActive(false);
    return banner;
}

void BattleMsgUi::Show(const std::string& color, const std::string& msg, VoidCallback finishCb) {
    const bool yellow = color == kYellow;
    engine::Label* label = _contentLb.Get();
    engine::TweenLetters* letters = _tweenLetters.Get();
    if (!label || !letters) return;
    label->SetEffectColor(yellow ? kYellowOutline : kRedOutline);
    label->SetGradientBottom(yellow ? kYellowBottom : kRedBottom);
    label->SetText(msg);
    letters->SetCharactersPerSecond(kLettersPerSecond);
    // Rewinds first, because an earlier message may have stopped anywhere along the tween.
    letters->ResetToBeginning();
    letters->PlayForward();
    _forward = true;
    // A message shown while another runs replaces its callback, and the earlier one is then not
    // called.
    _finishCb = std::move(finishCb);
}

void BattleMsgUi::OnFinishedTween() {
    if (_forward) {
        // Cleared before the reverse pass, so that the next end falls through to the callback.
        _forward = false;
        if (engine::TweenLetters* letters = _tweenLetters.Get()) letters->PlayReverse();
        return;
    }
    // Shown without a callback, the banner just ends.
    if (VoidCallback done = std::exchange(_finishCb, nullptr)) done();
}

}  // namespace og

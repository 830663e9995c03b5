// The stage HUD's layout: score and fever gauge at the top, the hearts below them, the pause
// button in the top-right corner and the guide panel above the joystick.

#include <string>

#include "effects/ScreenEdgeAnchor.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "ui/UiLayout.h"
#include "ui/pages/StageUi.h"

namespace og {

namespace {
constexpr float kScoreFontSize = 96.0f;
constexpr engine::Vec2 kScorePos{0.0f, 820.0f};
constexpr engine::Vec2 kFeverPos{0.0f, 720.0f};
constexpr engine::Vec2 kFeverSize{600.0f, 36.0f};
constexpr engine::Vec2 kHeartsPos{0.0f, 640.0f};
// The heart spacing is fixed in HUD units; the row is drawn twice as large to be seen.
constexpr float kHeartsScale = 2.0f;
constexpr engine::Vec2 kHeartSize{32.0f, 32.0f};
constexpr int kHeartSlots = 10;
constexpr engine::Vec2 kPausePos{440.0f, 830.0f};
constexpr engine::Vec2 kPauseSize{150.0f, 150.0f};
// Between the hearts and the ship at the top of its orbit: off the stick's area below.
constexpr engine::Vec2 kGuidePos{0.0f, 460.0f};
constexpr engine::Vec2 kGuideSize{940.0f, 170.0f};
constexpr float kGuideAlpha = 0.6f;

engine::UiSprite& HeartSprite(engine::Runtime& rt, engine::SceneObject& slot, std::string name,
                              std::string_view spriteName) {
    engine::UiSprite& sprite = UiLayout::Sprite(rt, slot, std::move(name), spriteName, kHeartSize);
    sprite.SetType(engine::UiSprite::Type::Simple);
    return sprite;
}

// The empty heart always shows; the full one covers it while the hit point is left.
HpUi& Heart(engine::Runtime& rt, engine::SceneObject& row, int index) {
    engine::SceneObject& slot = UiLayout::Node(rt, row, "Hp" + std::to_string(index));
    HeartSprite(rt, slot, "Empty", "heart_empty");
    engine::UiSprite& full = HeartSprite(rt, slot, "Full", "heart_full");
    full.SetDepth(1);
    auto& heart = slot.AddComponent<HpUi>();
    heart.SetHpSprite(full.gameObject());
    return heart;
}
}  // namespace

StageUi& StageUi::Build(engine::Runtime& rt, engine::SceneObject& parent) {
    engine::SceneObject& page = UiLayout::Node(rt, parent, "Stage");
    page.AddComponent<engine::Panel>();
    auto& stage = page.AddComponent<StageUi>();

    stage._scoreLb = &UiLayout::Text(rt, page, "ScoreLb", kFeverSize.x, kScoreFontSize, kScorePos);

    engine::UiSprite& gauge = UiLayout::Sprite(rt, page, "FeverSl", "fever_gauge_bg", kFeverSize, kFeverPos);
    engine::UiSprite& fill =
        UiLayout::Sprite(rt, gauge.gameObject(), "Fill", "fever_gauge_fill", kFeverSize, {-kFeverSize.x / 2, 0});
    fill.SetPivot({0.0f, 0.5f});
    fill.SetDepth(1);
    auto& fever = gauge.gameObject().AddComponent<engine::Slider>();
    fever.SetForeground(&fill);
    fever.SetInteractable(false);  // a gauge, not a control
    stage._feverSl = &fever;

    engine::SceneObject& hearts = UiLayout::Node(rt, page, "HpGrid", kHeartsPos);
    hearts.transform().SetLocalScale({kHeartsScale, kHeartsScale, 1.0f});
    for (int i = 0; i < kHeartSlots; ++i) stage._hpUis.emplace_back(&Heart(rt, hearts, i));

    engine::UiSprite& guide = UiLayout::Sprite(rt, page, "GuideGo", "panel", kGuideSize, kGuidePos);
    guide.SetColor({0.0f, 0.0f, 0.0f, kGuideAlpha});
    stage._guideGo = &guide.gameObject();
    engine::Label& guideLb =
        UiLayout::Text(rt, guide.gameObject(), "GuideLb", kGuideSize.x - 60.0f, UiLayout::kBodyFontSize);
    guideLb.SetDepth(1);
    stage._guildLb = &guideLb;

    stage._pauseBt = &UiLayout::IconButton(
        rt, page, "PauseBt", kPausePos, "icon_pause", [&stage] { stage.OnClickPauseBt(); }, kPauseSize);
    // The top of the HUD keeps to the top of the picture on a screen taller than 9:16.
    for (engine::SceneObject* top : {&stage._scoreLb.Get()->gameObject(), &gauge.gameObject(), &hearts,
                                     &guide.gameObject(), &stage._pauseBt.Get()->gameObject()})
        top->AddComponent<ScreenEdgeAnchor>();
    return stage;
}

}  // namespace og

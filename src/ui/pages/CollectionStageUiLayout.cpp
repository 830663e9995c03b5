// The collection HUD's layout: two counters at the top, the pause button beside them, and a
// full-screen broken-planet backdrop that is itself the button.

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "ui/UiLayout.h"
#include "ui/pages/CollectionStageUi.h"

namespace og {

namespace {
constexpr float kCounterWidth = 400.0f;
constexpr float kCounterFontSize = 72.0f;
constexpr engine::Vec2 kCountPos{-220.0f, 820.0f};
constexpr engine::Vec2 kItemCountPos{180.0f, 820.0f};
// The pulse starts 30 percent too large across and upwards and shrinks to normal size within
// kPulseSeconds.
constexpr engine::Vec3 kPulseScale{1.3f, 1.3f, 1.0f};
constexpr float kPulseSeconds = 0.2f;
constexpr engine::Vec2 kPausePos{440.0f, 830.0f};
constexpr engine::Vec2 kPauseSize{150.0f, 150.0f};
constexpr engine::Color kBrokenTint{0.45f, 0.1f, 0.1f, 0.5f};
}  // namespace

CollectionStageUi& CollectionStageUi::Build(engine::Runtime& rt, engine::SceneObject& parent) {
    engine::SceneObject& page = UiLayout::Node(rt, parent, "CollectionStage");
    page.AddComponent<engine::Panel>();
    // Added before the widgets, because the click callbacks capture it and the lines below fill
    // its references.
    auto& ui = page.AddComponent<CollectionStageUi>();

    engine::UiSprite& broken = UiLayout::Sprite(rt, page, "BrokenBgSp", "panel", UiLayout::kCoverSize);
    broken.SetColor(kBrokenTint);
    // The scene object is kept, not the sprite: OpenUi switches off the whole backdrop, and the
    // button under it goes with it.
    ui._brokenBgSp = &broken.gameObject();
    engine::UiSprite& brokenBt = UiLayout::Sprite(rt, broken.gameObject(), "BrokenBt", "panel", UiLayout::kCoverSize);
    // Fully transparent, so the child only takes the taps and the tint of the backdrop shows
    // through it.
    brokenBt.SetColor(engine::Color::Clear());
    brokenBt.gameObject().AddComponent<engine::Button>().onClick.Add([&ui] { ui.OnClickBrokenBt(); });

    ui._countLb = &UiLayout::Text(rt, page, "CountLb", kCounterWidth, kCounterFontSize, kCountPos);
    engine::Label& itemCount = UiLayout::Text(rt, page, "ItemCountLb", kCounterWidth, kCounterFontSize, kItemCountPos);
    ui._itemCountLb = &itemCount;
    auto& pulse = itemCount.gameObject().AddComponent<engine::TweenScale>();
    pulse.SetFrom(kPulseScale);
    // Ends at scale one, which leaves the label at its own size between pulses.
    pulse.SetTo(engine::Vec3::One());
    pulse.SetDuration(kPulseSeconds);
    // Kept so that HandleEventType can replay the pulse on each planet hit-point event.
    ui._itemCountTw = &pulse;

    UiLayout::IconButton(
        rt, page, "PauseBt", kPausePos, "icon_pause", [&ui] { ui.OnClickPauseBt(); }, kPauseSize);
    return ui;
}

}  // namespace og

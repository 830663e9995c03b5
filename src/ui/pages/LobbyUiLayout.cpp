// The lobby's layout: gold and rank along the top edge, the best score below them, the planet
// and ship of the play field in the upper half, then the house-ad banner and the buttons, the
// start button largest. On a screen taller than 9:16 (an automatic aspect) the counters keep
// to the top edge and the lowest row to the bottom one, as the stage's HUD does.

#include <algorithm>

#include "data/ResourceMgr.h"
#include "effects/ScreenEdgeAnchor.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "ui/CaptionIds.h"
#include "ui/UiLayout.h"
#include "ui/pages/LobbyUi.h"

namespace og {

namespace {
// Shared by the gold and rank icons and their numbers, which keeps all four on one row.
constexpr float kTopY = 870.0f;
constexpr engine::Vec2 kIconSize{80.0f, 80.0f};
constexpr float kCounterWidth = 280.0f;
constexpr float kCounterFontSize = 56.0f;
constexpr engine::Vec2 kMoneyIconPos{-460.0f, kTopY};
constexpr engine::Vec2 kMoneyPos{-270.0f, kTopY};
constexpr engine::Vec2 kRankIconPos{240.0f, kTopY};
constexpr engine::Vec2 kRankPos{400.0f, kTopY};
constexpr engine::Vec2 kBestTitlePos{0.0f, 780.0f};
constexpr engine::Vec2 kBestPos{0.0f, 700.0f};
constexpr float kBestFontSize = 96.0f;
constexpr engine::Vec2 kBannerPos{0.0f, -40.0f};
// The width also serves the best-score title and number, so a change here resizes those labels
// too.
constexpr engine::Vec2 kBannerSize{820.0f, 210.0f};
// Taken once from each dimension, not once per side: the 820 by 210 banner leaves 800 by 190 for
// the GIF.
constexpr float kBannerInset = 20.0f;
constexpr engine::Vec2 kGoPos{0.0f, -330.0f};
constexpr engine::Vec2 kGoSize{560.0f, 180.0f};
constexpr engine::Vec2 kTutorialPos{0.0f, -520.0f};
constexpr engine::Vec2 kTutorialSize{440.0f, 130.0f};
// The lowest row stays clear of the ad banner along the bottom edge.
constexpr float kRowY = -700.0f;
// With buttons 310 wide, a step of 340 leaves a gap of 30 between neighbours; keep it above the
// width or they overlap.
constexpr float kRowStep = 340.0f;
constexpr engine::Vec2 kRowButtonSize{310.0f, 130.0f};

// Each widget keeps its distance from that edge of what the camera shows.
void KeepTo(ScreenEdgeAnchor::Edge edge, std::initializer_list<engine::Component*> widgets) {
    // Entries must not be null, and a widget should be passed once, since each pass adds another
    // anchor to its object.
    for (engine::Component* widget : widgets) widget->gameObject().AddComponent<ScreenEdgeAnchor>().edge = edge;
}

engine::UiSprite& Icon(engine::Runtime& rt, engine::SceneObject& page, std::string name, std::string_view sprite,
                       engine::Vec2 pos) {
    engine::UiSprite& icon = UiLayout::Sprite(rt, page, std::move(name), sprite, kIconSize, pos);
    icon.SetType(engine::UiSprite::Type::Simple);
    return icon;
}

UiLayout::CaptionButton CaptionedButton(engine::Runtime& rt, engine::SceneObject& page, std::string name,
                                        engine::Vec2 pos, engine::Vec2 size, std::string_view captId,
                                        std::function<void()> onClick) {
    const UiLayout::CaptionButton button = UiLayout::Button(rt, page, std::move(name), pos, std::move(onClick), size);
    button.label.SetText(ResourceMgr::GetCapt(captId));
    return button;
}

// The texture keeps the GIF's proportions inside the banner.
void FitInto(engine::UiTexture& texture, engine::Vec2 box, int width, int height) {
    // A size of zero would divide by zero below; the texture keeps the size it has.
    if (width <= 0 || height <= 0) return;
    // The smaller ratio lets both sides fit. A 400 by 200 GIF in the 800 by 190 box gives 2 and
    // 0.95, so it is drawn at 380 by 190; a small GIF is enlarged the same way.
    const float scale = std::min(box.x / static_cast<float>(width), box.y / static_cast<float>(height));
    texture.SetSize({static_cast<float>(width) * scale, static_cast<float>(height) * scale});
}

// Holds references, so neither part can be null; Build takes their addresses for the lobby.
struct BannerParts {
    engine::Button& button;
    GifImageWidget& gif;
};

BannerParts Banner(engine::Runtime& rt, engine::SceneObject& page, LobbyUi& lobby) {
    engine::UiSprite& frame = UiLayout::Sprite(rt, page, "HouseAdsBt", "panel", kBannerSize, kBannerPos);
    // The frame lies at depth 1 and the GIF's texture at 2, so the picture is drawn over the
    // frame.
    frame.SetDepth(1);
    // Sits on the same object as the frame's sprite, which is where ShowHouseAdBox looks for it
    // when it starts from the button.
    auto& button = frame.gameObject().AddComponent<engine::Button>();
    button.onClick.Add([&lobby] { lobby.OnClickHouseAdsBt(); });

    engine::SceneObject& image = UiLayout::Node(rt, frame.gameObject(), "GifImage");
    const engine::Vec2 box{kBannerSize.x - kBannerInset, kBannerSize.y - kBannerInset};
    auto& texture = image.AddComponent<engine::UiTexture>();
    // The texture fills the inset box until a GIF reports its own proportions.
    texture.SetSize(box);
    texture.SetDepth(2);
    auto& gif = image.AddComponent<GifImageWidget>();
    gif.m_rawImage = &texture;
    // The box is a local and is captured by value, because the callback runs long after this
    // function has returned. The texture can be captured by reference, as it sits on the same
    // object as the widget that holds the callback.
    gif.m_imgAspectCtrl = [&texture, box](int width, int height) { FitInto(texture, box, width, height); };
    return {button, gif};
}
}  // namespace

LobbyUi& LobbyUi::Build(engine::Runtime& rt, engine::SceneObject& parent) {
    engine::SceneObject& page = UiLayout::Node(rt, parent, "Lobby");
    page.AddComponent<engine::Panel>();
    // Created ahead of the widgets, whose click callbacks capture it by reference.
    auto& lobby = page.AddComponent<LobbyUi>();

    engine::UiSprite& moneyIcon = Icon(rt, page, "MoneySp", "icon_gold", kMoneyIconPos);
    lobby._moneyLb = &UiLayout::Text(rt, page, "MoneyLb", kCounterWidth, kCounterFontSize, kMoneyPos);
    engine::UiSprite& rankIcon = Icon(rt, page, "RankingSp", "icon_ranking", kRankIconPos);
    lobby._rankingLb = &UiLayout::Text(rt, page, "RankingLb", kCounterWidth, kCounterFontSize, kRankPos);
    lobby._bestScoreTitleLb =
        &UiLayout::Text(rt, page, "BestScoreTitleLb", kBannerSize.x, UiLayout::kTitleFontSize, kBestTitlePos);
    lobby._bestScoreLb = &UiLayout::Text(rt, page, "BestScoreLb", kBannerSize.x, kBestFontSize, kBestPos);
    // Runs after the labels are built, since it reads them back through the lobby's references.
    // Both counters and the best score move together, so their spacing stays the same on a taller
    // screen.
    KeepTo(ScreenEdgeAnchor::Edge::Top, {&moneyIcon, lobby._moneyLb.Get(), &rankIcon, lobby._rankingLb.Get(),
                                         lobby._bestScoreTitleLb.Get(), lobby._bestScoreLb.Get()});

    const BannerParts banner = Banner(rt, page, lobby);
    lobby._houseAdsBt = &banner.button;
    lobby._gifImage = &banner.gif;

    // The start button, the tutorial button and the banner get no edge anchor and keep their fixed
    // places in the middle.
    CaptionedButton(rt, page, "GoBt", kGoPos, kGoSize, CaptionId::kStart, [&lobby] { lobby.OnClickGoBt(); });
    const auto tutorial = CaptionedButton(rt, page, "TutorialBt", kTutorialPos, kTutorialSize, CaptionId::kTutorial,
                                          [&lobby] { lobby.OnClickToturialBt(); });
    // The one button label that is kept, because OpenUi writes its caption again on each opening;
    // the other buttons get theirs once, here. The label is a reference to the widget, so its
    // address outlasts the local struct.
    lobby._tutorialLb = &tutorial.label;
    const auto shop = CaptionedButton(rt, page, "CollectionBt", {-kRowStep, kRowY}, kRowButtonSize, CaptionId::kShop,
                                      [&lobby] { lobby.OnClickCollectionBt(); });
    const auto ranking = CaptionedButton(rt, page, "RankingBt", {0.0f, kRowY}, kRowButtonSize, CaptionId::kRanking,
                                         [&lobby] { lobby.OnClickRankingBt(); });
    const auto option = CaptionedButton(rt, page, "OptionBt", {kRowStep, kRowY}, kRowButtonSize, CaptionId::kSetting,
                                        [&lobby] { lobby.OnClickOptionBt(); });
    // The three buttons of the lowest row share one edge, so they stay level with each other.
    KeepTo(ScreenEdgeAnchor::Edge::Bottom, {&shop.button, &ranking.button, &option.button});
    return lobby;
}

}  // namespace og

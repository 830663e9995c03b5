/*
 * Builds the shop popup and its list row as object trees and registers both builders under their
 * template paths. The popup's builder adds the component first, then has helpers make the tabs,
 * the gold line with the action buttons, and the list; the helpers return references, which the
 * builder stores in the popup's fields. Clicks go straight to the handlers of the popup or the
 * row. Amounts and states that depend on the player are not set here but when the popup and its
 * rows refresh. The list names its row template by path, so both registrations belong before the
 * first opening of the shop.
 */
#include "ui/shop/StoreInfoPopupLayout.h"

#include <array>
#include <string>

#include "base/PopupType.h"
#include "data/ResourceMgr.h"
#include "effects/UICustomScrollView.h"
#include "effects/UIScrollBounds.h"
#include "effects/UITemplateLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/WrapContent.h"
#include "ui/CaptionIds.h"
#include "ui/UiAtlasLoader.h"
#include "ui/UiLayout.h"
#include "ui/shop/StoreInfoPopup.h"
#include "ui/shop/StoreSelectListUi.h"

namespace og {

using StoreInfoPopupLayout::kItemSize;
using StoreInfoPopupLayout::kRowCount;
using StoreInfoPopupLayout::kRowPath;

namespace {
using engine::Vec2;

// Nearly the whole screen's height, so the lobby's top row does not show above it.
constexpr Vec2 kFrameSize{1000.0f, 1840.0f};
// Positions are offsets from the frame's centre, y upwards. Together with the heights they keep
// the blocks apart: the actions cover y 260 to 460 and the list window -500 to 200. At 230 on
// either side of the centre, two tabs or buttons 440 wide leave a gap of 20.
constexpr float kTabY = 680.0f;
constexpr Vec2 kTabSize{440.0f, 130.0f};
constexpr float kTabX = 230.0f;
constexpr int kTabGroup = 57;
constexpr float kMoneyY = 540.0f;
constexpr float kActionY = 360.0f;
constexpr Vec2 kActionSize{440.0f, 200.0f};
constexpr float kActionX = 230.0f;
constexpr float kListY = -150.0f;
constexpr Vec2 kListWindow{960.0f, 700.0f};
constexpr float kCloseY = -660.0f;
constexpr Vec2 kIconSize{72.0f, 72.0f};
constexpr float kSmallFontSize = 40.0f;

// A card is 20 narrower than the rows' step of 320, which leaves the gap between cards. The
// highlight is 14 larger than the card each way, so 7 points of it show as a border, and at 654
// high it still fits the 700 of the list window.
constexpr Vec2 kCardSize{300.0f, 640.0f};
constexpr Vec2 kHighlightSize{314.0f, 654.0f};
constexpr Vec2 kItemIconSize{240.0f, 240.0f};
constexpr float kItemIconY = 140.0f;
constexpr float kRowButtonY = -200.0f;
constexpr Vec2 kRowButtonSize{260.0f, 140.0f};

constexpr engine::Color kTabActive{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTabInactive{0.62f, 0.72f, 0.86f, 1.0f};
constexpr engine::Color kButtonInactive{0.45f, 0.45f, 0.45f, 1.0f};
constexpr engine::Color kHighlight{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kCard{0.16f, 0.2f, 0.32f, 1.0f};

// A whole (not sliced) sprite of `atlas`, drawn at `depth`.
engine::UiSprite& Icon(engine::Runtime& rt, engine::SceneObject& parent, std::string name, std::string_view sprite,
                       Vec2 size, Vec2 pos, int depth, std::string_view atlas = "Ui") {
    engine::UiSprite& icon = UiLayout::Sprite(rt, parent, std::move(name), sprite, size, pos);
    icon.SetAtlas(EnsureUiAtlas(atlas));
    icon.SetType(engine::UiSprite::Type::Simple);
    icon.SetDepth(depth);
    return icon;
}

// The depth is the caller's to choose because the text has to lie above its face: 4 on a tab,
// whose sprites take 2 and 3.
engine::Label& SmallText(engine::Runtime& rt, engine::SceneObject& parent, std::string name, float width, Vec2 pos,
                         int depth) {
    engine::Label& label = UiLayout::Text(rt, parent, std::move(name), width, kSmallFontSize, pos);
    label.SetDepth(depth);
    return label;
}

// Replaces the whole local position, so `pos` counts from the parent's origin and is not a shift
// from where the label was.
void MoveLabel(engine::Label& label, Vec2 pos) { label.transform().SetLocalPosition({pos.x, pos.y, 0.0f}); }

// References only, nothing owned: it carries the widgets to Build, which binds them to the popup.
struct TabWidgets {
    engine::Toggle& toggle;
    engine::Label& label;
};

// One tab: a toggle of the tabs' radio group; its handler runs when it is switched on.
TabWidgets Tab(engine::Runtime& rt, engine::SceneObject& frame, std::string name, float x,
               std::function<void()> onSelected) {
    // The chosen tab stands out raised like every other button; the other one sits pressed in.
    engine::UiSprite& face = UiLayout::Sprite(rt, frame, std::move(name), "btn_pressed", kTabSize, {x, kTabY});
    face.SetDepth(2);
    // The raised sprite is the toggle's checkmark and covers the pressed face from one depth
    // above, so switching the toggle changes the look without swapping sprites.
    engine::UiSprite& on = UiLayout::Sprite(rt, face.gameObject(), "OnSp", "btn_normal", kTabSize);
    on.SetDepth(3);
    auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
    toggle.SetGroup(kTabGroup);
    toggle.SetCheckmark(&on);
    // Choosing one tab switches the other off. Ignoring `false` keeps the handler of the tab that
    // lost the choice from running, so a tap leads to one ClickTab.
    toggle.onChange.Add([onSelected = std::move(onSelected)](bool value) {
        if (value) onSelected();
    });
    return {toggle, SmallText(rt, face.gameObject(), "Lb", kTabSize.x - 24.0f, {}, 4)};
}

// The parts the popup keeps hold of. The gold icon beside the total and the video button's icon
// are left out, as no field is bound to them.
struct ActionWidgets {
    engine::Label& money;
    engine::Button& unlock;
    engine::UiSprite& unlockIcon;
    engine::UiSprite& unlockGoldIcon;
    engine::Label& unlockPrice;
    engine::Button& video;
    engine::Label& videoReward;
};

// Both action buttons have two lines: the caption moves 45 above the centre, and the icons and the
// amount sit 45 below it. The captions are set once here; the amounts go back as empty labels for
// the popup to write.
ActionWidgets GoldAndActions(engine::Runtime& rt, engine::SceneObject& frame, StoreInfoPopup& popup) {
    engine::SceneObject& money = UiLayout::Node(rt, frame, "MoneyUi", {0.0f, kMoneyY});
    Icon(rt, money, "GoldIconSp", "icon_gold", kIconSize, {-120.0f, 0.0f}, 2);
    engine::Label& moneyLb = UiLayout::Text(rt, money, "MoneyLb", 240.0f, UiLayout::kTitleFontSize, {40.0f, 0.0f});
    moneyLb.SetDepth(2);

    auto unlock = UiLayout::Button(
        rt, frame, "UnlockBt", {-kActionX, kActionY}, [&popup] { popup.OnClickUnlockRandomBt(); }, kActionSize);
    unlock.label.SetText(ResourceMgr::GetCapt(CaptionId::kUnlockRandom));
    MoveLabel(unlock.label, {0.0f, 45.0f});
    engine::SceneObject& unlockFace = unlock.button.gameObject();
    engine::UiSprite& unlockIcon = Icon(rt, unlockFace, "IconSp", "icon_random", kIconSize, {-150.0f, -45.0f}, 3);
    engine::UiSprite& unlockGoldIcon = Icon(rt, unlockFace, "GoldIconSp", "icon_gold", kIconSize, {-40.0f, -45.0f}, 3);
    engine::Label& unlockPrice = SmallText(rt, unlockFace, "PriceLb", 200.0f, {90.0f, -45.0f}, 3);

    auto video = UiLayout::Button(
        rt, frame, "VideoGoldBt", {kActionX, kActionY}, [&popup] { popup.OnClickAdsBt(); }, kActionSize);
    video.label.SetText(ResourceMgr::GetCapt(CaptionId::kFreeGold));
    MoveLabel(video.label, {0.0f, 45.0f});
    engine::SceneObject& videoFace = video.button.gameObject();
    Icon(rt, videoFace, "IconSp", "icon_video", kIconSize, {-120.0f, -45.0f}, 3);
    engine::Label& videoReward = SmallText(rt, videoFace, "RewardLb", 240.0f, {50.0f, -45.0f}, 3);
    return {moneyLb, unlock.button, unlockIcon, unlockGoldIcon, unlockPrice, video.button, videoReward};
}

struct ListWidgets {
    UICustomScrollView& view;
    engine::WrapContent& wrap;
    UIScrollBounds& bounds;
};

// The window clips the list; its object stays at the frame's centre at the list's start, so
// a row's position springs the list by whole rows. The content's left edge (half a row left
// of the first row) meets the window's left edge.
ListWidgets List(engine::Runtime& rt, engine::SceneObject& frame) {
    engine::SceneObject& viewObject = UiLayout::Node(rt, frame, "ListView");
    auto& view = viewObject.AddComponent<UICustomScrollView>();
    view.SetMovement(engine::ScrollView::Movement::Horizontal);
    view.panel().SetClipping({0.0f, kListY}, kListWindow);

    // -480 + 160 = -320, so the first three rows, centred at -320, 0 and 320, fill the 960 wide
    // window exactly.
    const float firstRowX = -kListWindow.x / 2.0f + static_cast<float>(kItemSize) / 2.0f;
    engine::SceneObject& content = UiLayout::Node(rt, viewObject, "Content", {firstRowX, kListY});
    engine::SceneObject& wrapObject = UiLayout::Node(rt, content, "Wrap");
    auto& wrap = wrapObject.AddComponent<engine::WrapContent>();
    wrap.SetItemSize(kItemSize);
    // Bounds hangs beside the wrap object and not under it, so the wrap's children are the rows
    // and nothing else.
    auto& bounds = UiLayout::Node(rt, content, "Bounds").AddComponent<UIScrollBounds>();
    bounds.SetParts(&wrap, &view);

    // The rows' step has to equal the item size given to the wrap: they start at 0, 320, 640, 960
    // and 1280 from the first one.
    for (int i = 0; i < kRowCount; ++i) {
        engine::SceneObject& row =
            UiLayout::Node(rt, wrapObject, "Item" + std::to_string(i), {static_cast<float>(i * kItemSize), 0.0f});
        // The place itself has no StoreSelectListUi; that component comes with the one copy of the
        // template its loader makes.
        auto& loader = row.AddComponent<UITemplateLoader>();
        loader.SetTemplate(std::string(kRowPath));
        loader.SetCount(1);
    }
    return {view, wrap, bounds};
}
}  // namespace

// The component is added before the widgets because their handlers capture `popup` by reference,
// so they must not outlive it. As a member, this function can bind the private fields directly.
engine::SceneObject& StoreInfoPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("StoreInfoPopup");
    auto& popup = root.AddComponent<StoreInfoPopup>();
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);

    popup._menuTabActiveColor = kTabActive;
    popup._menuTabDeactiveColor = kTabInactive;
    popup._btnDeactiveColor = kButtonInactive;
    // The braces run the two calls from left to right, and that order is the tab index: ships land
    // at 0 and planets at 1, matching the ClickTab numbers of the handlers and the kind
    // GetCurrLoaderType gives. Swapping them would put the captions and toggles on the wrong tabs.
    for (const TabWidgets& tab : {Tab(rt, frame, "ShipTabBt", -kTabX, [&popup] { popup.OnClickFirstTabBt(); }),
                                  Tab(rt, frame, "PlanetTabBt", kTabX, [&popup] { popup.OnClickSecondTabBt(); })}) {
        popup._panelTabs.emplace_back(&tab.toggle);
        popup._tabLbs.emplace_back(&tab.label);
    }
    const ActionWidgets actions = GoldAndActions(rt, frame, popup);
    popup._moneyLb = &actions.money;
    popup._unlockRandomBt = &actions.unlock;
    popup._unlockRandomIconSp = &actions.unlockIcon;
    popup._unlockRandomMoneyIconSp = &actions.unlockGoldIcon;
    popup._unlockMoneyLb = &actions.unlockPrice;
    popup._adsBt = &actions.video;
    popup._adsMoneyLb = &actions.videoReward;
    const ListWidgets list = List(rt, frame);
    popup._scrollView = &list.view;
    popup._uiWrap = &list.wrap;
    popup._scrollBounds = &list.bounds;
    auto close = UiLayout::Button(rt, frame, "CloseBt", {0.0f, kCloseY}, [&popup] { popup.OnClickCloseBt(); });
    close.label.SetText(ResourceMgr::GetCapt(CaptionId::kClose));
    return root;
}

// Builds a row from back to front: the highlight, the card at depth 1, the icon at 2. The buy
// button, the select button and the equipped mark stand in the same place, since Refresh shows the
// one that fits the item.
engine::SceneObject& StoreSelectListUi::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("StoreSelectListUi");
    auto& row = root.AddComponent<StoreSelectListUi>();
    engine::UiSprite& highlight = UiLayout::Sprite(rt, root, "SelectedSp", "panel", kHighlightSize);
    highlight.SetColor(kHighlight);
    row._selectedSp = &highlight.gameObject();
    engine::UiSprite& card = UiLayout::Sprite(rt, root, "CardSp", "panel", kCardSize);
    card.SetColor(kCard);
    card.SetDepth(1);
    // The picture comes from the Icons atlas and not the default one; Refresh sets its sprite name
    // for each item.
    row._iconSp = &Icon(rt, root, "IconSp", "", kItemIconSize, {0.0f, kItemIconY}, 2, "Icons");

    auto buy = UiLayout::Button(
        rt, root, "BuyBt", {0.0f, kRowButtonY}, [&row] { row.OnClickBuyBt(); }, kRowButtonSize);
    // Moves the label right of the centre to make room for the coin at -80; Refresh writes the
    // price into it.
    MoveLabel(buy.label, {30.0f, 0.0f});
    Icon(rt, buy.button.gameObject(), "GoldIconSp", "icon_gold", kIconSize, {-80.0f, 0.0f}, 3);
    // Buy is kept as a button because Refresh also enables and disables it; select is just shown
    // or hidden, so its object is enough.
    row._buyBt = &buy.button;
    row._buyLb = &buy.label;

    auto select = UiLayout::Button(
        rt, root, "SelectBt", {0.0f, kRowButtonY}, [&row] { row.OnClickSelectBt(); }, kRowButtonSize);
    row._selectBt = &select.button.gameObject();
    row._selectBtLb = &select.label;

    // A plain node without a button, so an equipped row offers nothing to press. Its caption does
    // not depend on the item and is set once.
    engine::SceneObject& equipped = UiLayout::Node(rt, root, "SelectedUi", {0.0f, kRowButtonY});
    Icon(rt, equipped, "CheckSp", "icon_check", kIconSize, {0.0f, 45.0f}, 2);
    SmallText(rt, equipped, "Lb", kCardSize.x - 20.0f, {0.0f, -30.0f}, 2)
        .SetText(ResourceMgr::GetCapt(CaptionId::kEquipped));
    row._selectedUi = &equipped;
    return root;
}

// The row's path must be the one List gives its loaders, hence the shared kRowPath.
void StoreInfoPopupLayout::Register(engine::Runtime& rt) {
    rt.RegisterTemplate(GetPopupPath(PopupType::StoreInfoPopup), StoreInfoPopup::Build);
    rt.RegisterTemplate(std::string(kRowPath), StoreSelectListUi::Build);
}

}  // namespace og

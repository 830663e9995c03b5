/*
 * Builds the object trees of the formation popup, its slots and its list rows, and stores
 * references to the parts their code later fills or toggles. The three Build functions share the
 * helpers for text, bars, stars and touch areas. The popup's tree holds two loaders but no slots
 * or rows: the loaders get the template paths here, and the widgets appear when the popup's setup
 * calls CreateItem. Positions are relative to the parent's centre, with y pointing up. Button
 * callbacks capture the component by reference, so it has to live as long as its buttons.
 */
#include "ui/popups/formation/FormationPopupLayout.h"

#include <string>
#include <vector>

#include "data/ResourceMgr.h"
#include "effects/UITemplateLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/UISlotDragDropItem.h"
#include "ui/UiLayout.h"
#include "ui/popups/formation/FormationListUi.h"
#include "ui/popups/formation/FormationPopup.h"
#include "ui/popups/formation/FormationUi.h"

namespace og {

using FormationPopupLayout::kRowPath;
using FormationPopupLayout::kSlotPath;

namespace {
// Header buttons 120 tall centred at 840 reach up to 900, leaving 20 points to the frame's top
// edge at 920.
constexpr engine::Vec2 kFrameSize{1040.0f, 1840.0f};
constexpr float kHeaderY = 840.0f;
constexpr float kDescY = 765.0f;
// Sits in the gap between the slots, whose lower edge is 450 - 240 = 210, and the first row, whose
// upper edge is 80 + 58 = 138.
constexpr float kCountY = 175.0f;
constexpr float kArrowY = -830.0f;
constexpr float kSideButtonX = 400.0f;
constexpr float kArrowX = 300.0f;
constexpr engine::Vec2 kHeaderButtonSize{180.0f, 120.0f};
constexpr engine::Vec2 kArrowSize{240.0f, 130.0f};
constexpr float kSmallFontSize = 26.0f;

constexpr engine::Vec2 kSlotSize{188.0f, 480.0f};
// The slot width of 188 plus a gap of 8. Five slots run from -392 in steps of 196 to 392, so the
// group is centred; a change to kMaxSlots or to this step needs a new kFirstSlotPos to keep it so.
constexpr int kSlotPadding = 196;
constexpr engine::Vec3 kFirstSlotPos{-392.0f, 450.0f, 0.0f};
constexpr float kSlotTextWidth = 176.0f;

constexpr engine::Vec2 kRowSize{960.0f, 116.0f};
// Negative because the rows go downwards: 116 for the row and 12 between rows. The seventh sits at
// 80 - 6 * 128 = -688 and ends at -746, above the arrow buttons, whose upper edge is -830 + 65 =
// -765.
constexpr int kRowPadding = -128;
constexpr engine::Vec3 kFirstRowPos{0.0f, 80.0f, 0.0f};
constexpr engine::Vec2 kInfoButtonSize{160.0f, 100.0f};

constexpr int kStarCount = 5;
constexpr float kStarSize = 28.0f;
constexpr engine::Color kStarColour{1.0f, 0.84f, 0.2f, 1.0f};

engine::Label& SmallText(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Vec2 pos,
                         float width = kSlotTextWidth, float fontSize = kSmallFontSize) {
    engine::Label& label = UiLayout::Text(rt, parent, std::move(name), width, fontSize, pos);
    label.SetDepth(3);
    return label;
}

// A display-only bar: it takes no touches, so drags on it reach the row.
engine::Slider& HpBar(engine::Runtime& rt, engine::SceneObject& parent, engine::Vec2 size, engine::Vec2 pos) {
    engine::UiSprite& track = UiLayout::Sprite(rt, parent, "HpBar", "slider_track", size, pos);
    track.SetDepth(2);
    // Placed at the track's left edge with a left-centre pivot, so a changing width keeps the left
    // end fixed; on a track 160 wide that is x = -80.
    engine::UiSprite& fill = UiLayout::Sprite(rt, track.gameObject(), "Fill", "slider_fill", size, {-size.x / 2, 0});
    fill.SetPivot({0.0f, 0.5f});
    fill.SetDepth(3);
    auto& bar = track.gameObject().AddComponent<engine::Slider>();
    bar.SetForeground(&fill);
    bar.SetInteractable(false);
    return bar;
}

std::vector<engine::Ref<engine::SceneObject>> Stars(engine::Runtime& rt, engine::SceneObject& parent,
                                                    engine::Vec2 centre) {
    std::vector<engine::Ref<engine::SceneObject>> stars;
    const float step = kStarSize + 4.0f;
    for (int i = 0; i < kStarCount; ++i) {
        // Spreads the stars evenly about the centre: the step is 28 + 4 = 32, so the five offsets
        // are -64, -32, 0, 32 and 64.
        const float x = centre.x + (static_cast<float>(i) - (kStarCount - 1) / 2.0f) * step;
        engine::UiSprite& star = UiLayout::Sprite(rt, parent, "Star" + std::to_string(i), "heart_full",
                                                  {kStarSize, kStarSize}, {x, centre.y});
        star.SetColor(kStarColour);
        star.SetDepth(3);
        stars.emplace_back(&star.gameObject());
    }
    return stars;
}

// A root that takes touches over its whole size, drawn by its child "Bg".
engine::SceneObject& TouchRoot(engine::Runtime& rt, std::string name, engine::Vec2 size) {
    engine::SceneObject& root = rt.CreateObject(std::move(name));
    root.AddComponent<engine::Widget>().SetSize(size);
    UiLayout::Sprite(rt, root, "Bg", "panel", size).SetDepth(1);
    return root;
}

void Loader(engine::Runtime& rt, engine::SceneObject& parent, std::string name, engine::Ref<UITemplateLoader>& out,
            std::string_view path, engine::Vec3 first, engine::Grid::Arrangement arrangement, int count, int padding) {
    auto& loader = UiLayout::Node(rt, parent, std::move(name)).AddComponent<UITemplateLoader>();
    // The path has to be registered with the runtime under the same string by the time the items
    // are created.
    loader.SetTemplate(std::string(path), first);
    loader.SetArrangement(arrangement);
    loader.SetCount(count);
    loader.SetPadding(padding);
    out = &loader;
}
}  // namespace

engine::SceneObject& FormationPopup::Build(engine::Runtime& rt) {
    engine::SceneObject& root = rt.CreateObject("FormationPopup");
    auto& popup = root.AddComponent<FormationPopup>();
    engine::SceneObject& frame = UiLayout::PopupFrame(rt, root, popup, kFrameSize);

    popup._titleLb = &UiLayout::Text(rt, frame, "TitleLb", 560.0f, UiLayout::kTitleFontSize, {0, kHeaderY});
    popup._descLb = &UiLayout::Text(rt, frame, "DescLb", 900.0f, 36.0f, {0, kDescY});
    popup._charCountLb = &UiLayout::Text(rt, frame, "CharCountLb", 400.0f, 40.0f, {0, kCountY});
    for (auto* label : {popup._titleLb.Get(), popup._descLb.Get(), popup._charCountLb.Get()}) label->SetDepth(2);

    auto back = UiLayout::Button(
        rt, frame, "BackArrowBt", {-kSideButtonX, kHeaderY}, [&popup] { popup.OnClickBackArrowBt(); },
        kHeaderButtonSize);
    back.label.SetText("<");
    auto close = UiLayout::Button(
        rt, frame, "CloseBt", {kSideButtonX, kHeaderY},
        [&popup] {
            // OnClickBackBt also serves the back key and plays no click, so the button plays it
            // here; OnClickBackArrowBt plays its own.
            SoundMgr::PlayClickSound();
            popup.OnClickBackBt();
        },
        kHeaderButtonSize);
    close.label.SetText("X");

    Loader(rt, frame, "FormationGrid", popup._formationPfLoader, kSlotPath, kFirstSlotPos,
           engine::Grid::Arrangement::Horizontal, static_cast<int>(kMaxSlots), kSlotPadding);
    Loader(rt, frame, "ListGrid", popup._listPfLoader, kRowPath, kFirstRowPos, engine::Grid::Arrangement::Vertical,
           static_cast<int>(kMaxRows), kRowPadding);

    auto left = UiLayout::Button(
        rt, frame, "LeftBt", {-kArrowX, kArrowY}, [&popup] { popup.OnClickLeftBt(); }, kArrowSize);
    left.label.SetText("<");
    // The object and not the button is kept, since the popup hides an arrow by switching its
    // object off.
    popup._leftBt = &left.button.gameObject();
    auto right = UiLayout::Button(
        rt, frame, "RightBt", {kArrowX, kArrowY}, [&popup] { popup.OnClickRightBt(); }, kArrowSize);
    right.label.SetText(">");
    popup._rightBt = &right.button.gameObject();
    return root;
}

engine::SceneObject& FormationUi::Build(engine::Runtime& rt) {
    // The popup recognises a slot by this object name when it is tapped or dropped on, so the name
    // must stay FormationUi::kName.
    engine::SceneObject& root = TouchRoot(rt, FormationUi::kName, kSlotSize);
    auto& slot = root.AddComponent<FormationUi>();
    root.AddComponent<engine::Button>().onClick.Add([&slot] { slot.OnClick(); });

    slot._spineUiTf = &UiLayout::Node(rt, root, "SpineUi", {0, 120.0f});
    slot._nameLb = &SmallText(rt, root, "NameLb", {0, 200.0f}, kSlotTextWidth, 32.0f);
    slot._allStarSps = Stars(rt, root, {0, 160.0f});
    slot._hpBar = &HpBar(rt, root, {kSlotTextWidth - 16.0f, 24.0f}, {0, 122.0f});
    slot._hpBarLb = &SmallText(rt, root, "HpBarLb", {0, 122.0f}, kSlotTextWidth, 22.0f);
    slot._weightLb = &SmallText(rt, root, "WeightLb", {0, 70.0f});

    engine::SceneObject& status = UiLayout::Node(rt, root, "StatusUi", {0, -40.0f});
    slot._statusUi = &status;
    // Half of 176 is 88: two columns centred at -44 and 44 fill the text width without
    // overlapping.
    constexpr float kHalf = kSlotTextWidth / 2;
    slot._atkLb = &SmallText(rt, status, "AtkLb", {-kHalf / 2, 40.0f}, kHalf);
    slot._matkLb = &SmallText(rt, status, "MatkLb", {kHalf / 2, 40.0f}, kHalf);
    slot._defLb = &SmallText(rt, status, "DefLb", {-kHalf / 2, 5.0f}, kHalf);
    slot._mdefLb = &SmallText(rt, status, "MdefLb", {kHalf / 2, 5.0f}, kHalf);
    slot._rangeLb = &SmallText(rt, status, "RangeLb", {0, -30.0f});
    slot._threatLb = &SmallText(rt, status, "ThreatLb", {0, -65.0f});
    slot._skillLb = &SmallText(rt, root, "SkillLb", {0, -140.0f});

    // Centred at -240 + 60 = -180 and 100 tall, the button ends at -230, 10 points above the
    // slot's lower edge.
    auto info = UiLayout::Button(rt, root, "InfoBt", {0, -kSlotSize.y / 2 + 60.0f}, [&slot] { slot.OnClickInfoBt(); },
                                 {kSlotTextWidth - 8.0f, kInfoButtonSize.y});
    info.label.SetText("i");
    slot._infoBt = &info.button.gameObject();
    return root;
}

engine::SceneObject& FormationListUi::Build(engine::Runtime& rt) {
    engine::SceneObject& root = TouchRoot(rt, FormationListUi::kName, kRowSize);
    auto& row = root.AddComponent<FormationListUi>();
    // The drag item first: the button after it takes the taps, the held drags still lift the row.
    row._dragdrop = &root.AddComponent<UISlotDragDropItem>();
    root.AddComponent<engine::Button>().onClick.Add([&row] { row.OnClick(); });

    // Everything drawn except the background hangs under this node, so Refresh can blank an empty
    // row by switching it off while the root stays active.
    engine::SceneObject& content = UiLayout::Node(rt, root, "MainUi");
    row._mainUi = &content;
    // Lying under the content node, the figure's anchor is hidden along with it.
    row._mainTf = &UiLayout::Node(rt, content, "SpineUi", {-400.0f, 0});
    row._nameLb = &SmallText(rt, content, "NameLb", {-200.0f, 0}, 340.0f, 40.0f);
    row._allStarSps = Stars(rt, content, {40.0f, 24.0f});
    row._hpBar = &HpBar(rt, content, {260.0f, 28.0f}, {40.0f, -24.0f});
    row._hpBarLb = &SmallText(rt, content, "HpBarLb", {40.0f, -24.0f}, 260.0f, 24.0f);
    // The centre is 480 - 80 - 12 = 388, which puts the button's right edge at 468, 12 points
    // inside the row.
    UiLayout::Button(
        rt, content, "InfoBt", {kRowSize.x / 2 - kInfoButtonSize.x / 2 - 12.0f, 0}, [&row] { row.OnClickInfoBt(); },
        kInfoButtonSize)
        .label.SetText("i");
    return root;
}

}  // namespace og

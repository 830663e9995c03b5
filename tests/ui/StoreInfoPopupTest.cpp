// The shop popup driven by taps as a player would: buying with enough and too little gold,
// equipping, the random unlock, the buttons' enabled states and looks, tabs, the spring to
// the equipped item and the recycled list at its ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/ResourceMgr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/GameScenes.h"
#include "ui/StoreInfoPopupFixture.h"

namespace og {
namespace {

using test::kFrame;
using test::kRowSize;
using test::kUnlockPrice;
using test::StoreInfoPopupTest;

TEST_F(StoreInfoPopupTest, TheCloseButtonClosesWithCancelAndNoRecord) {
    Open();
    Click(std::string(kFrame) + "CloseBt");
    Frame();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
}

TEST_F(StoreInfoPopupTest, OpenedAsTheLobbyDoesItAsksTheLobbyToRedrawOnClose) {
    ASSERT_GE(StoreInfoPopup::Open(), 0);
    Pump(5);
    TakeAll();
    Click(std::string(kFrame) + "CloseBt");
    Frame();
    EXPECT_EQ(Popup(), nullptr);
    const auto posts = Take("post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["evt"], "UpdateSpriteShipAndPlanet");
}

TEST_F(StoreInfoPopupTest, APurchaseIsSavedAtQuitAndTheNextRunShowsIt) {
    SetGold(700);
    Open();
    Click(RowPath(1, "BuyBt"));
    runtime.Shutdown();  // quitting saves the records

    // The next run on the same saved progress.
    engine::Runtime next;
    next.SetPreferences(runtime.preferences());
    RegisterGameContent(next);
    next.LoadSceneAsync("PreGameScene");
    const auto step = [&next](int frames) {
        for (int i = 0; i < frames; ++i) {
            next.input().BeginFrame();
            next.Step(1.0f / 60.0f);
        }
    };
    step(4);
    ASSERT_EQ(next.activeSceneName(), "GameScene");
    const GameInfo* again = GameMgrUtil::gameInfo();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->invenInfo().Money(), 200);
    EXPECT_TRUE(again->invenInfo().ExistShip(2));
    EXPECT_EQ(again->accountInfo().Ship(), 2);

    PopupManager::Instance()->ShowPopup(PopupType::StoreInfoPopup, PopupBtType::kOk, nullptr, nullptr);
    step(2);
    const auto shown = [&next](const std::string& path) {
        const engine::SceneObject* o = engine::UiRoot::FindObject(next, "UI Root/" + std::string(kFrame) + path);
        return o != nullptr;
    };
    EXPECT_TRUE(shown("ListView/Content/Wrap/Item1/StoreSelectListUi/SelectedUi"));
    EXPECT_TRUE(shown("ListView/Content/Wrap/Item0/StoreSelectListUi/SelectBt"));
    EXPECT_FALSE(shown("ListView/Content/Wrap/Item1/StoreSelectListUi/BuyBt"));
    next.Shutdown();
}

struct RowCase {
    int index;
    bool equipped;
    bool buyShown;
    bool buyEnabled;
};

TEST_F(StoreInfoPopupTest, RowsShowOwnershipAndWhatTheGoldAffords) {
    SetGold(1200);  // ships cost 0, 500, 1200, 2000, ...
    Open();
    EXPECT_EQ(Text(std::string(kFrame) + "MoneyUi/MoneyLb"), "1200");
    EXPECT_EQ(popup->items(), ResourceMgr::Instance()->shipLoader()->_ids);
    for (const RowCase& c : {RowCase{0, true, false, false}, RowCase{1, false, true, true},
                             RowCase{2, false, true, true}, RowCase{3, false, true, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Shown(c.index, "SelectedUi"), c.equipped);
        EXPECT_EQ(Shown(c.index, "SelectedSp"), c.equipped);
        EXPECT_FALSE(Shown(c.index, "SelectBt"));
        EXPECT_EQ(Shown(c.index, "BuyBt"), c.buyShown);
        if (c.buyShown) {
            EXPECT_EQ(Interactable(RowPath(c.index, "BuyBt")), c.buyEnabled);
        }
        EXPECT_EQ(Row(c.index).ListIdx(), c.index);
    }
    const auto& ships = ResourceMgr::Instance()->shipLoader();
    const auto falcon = ships->GetData(ships->_ids[1]);
    EXPECT_EQ(Text(RowPath(1, "BuyBt/Lb")), std::to_string(falcon->_price));
    const auto* icon = RowObject(1)->transform().Find("IconSp")->gameObject().GetComponent<engine::UiSprite>();
    EXPECT_EQ(icon->spriteName(), falcon->_iconSpName);
    EXPECT_EQ(icon->color(), (engine::Color{0, 0, 0, 1}));  // not owned: a black shape
    const auto* owned = RowObject(0)->transform().Find("IconSp")->gameObject().GetComponent<engine::UiSprite>();
    EXPECT_EQ(owned->color(), ships->GetData(ships->_ids[0])->_color);
}

TEST_F(StoreInfoPopupTest, BuyingPaysOwnsAndEquipsAtOnce) {
    SetGold(1500);
    Open();
    Take("sound");
    Click(RowPath(1, "BuyBt"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(info->invenInfo().Money(), 1000);
    EXPECT_TRUE(info->invenInfo().ExistShip(2));
    EXPECT_EQ(info->accountInfo().Ship(), 2);
    EXPECT_FALSE(Shown(1, "BuyBt"));
    EXPECT_TRUE(Shown(1, "SelectedUi"));
    EXPECT_TRUE(Shown(1, "SelectedSp"));
    EXPECT_TRUE(Shown(0, "SelectBt"));  // the ship flown before can be chosen again
    EXPECT_FALSE(Shown(0, "SelectedSp"));
    EXPECT_EQ(Text(std::string(kFrame) + "MoneyUi/MoneyLb"), "1000");
    // 1000 left: the 1200 ship is out of reach now.
    EXPECT_FALSE(Interactable(RowPath(2, "BuyBt")));
}

TEST_F(StoreInfoPopupTest, TooLittleGoldBuysNothing) {
    SetGold(1100);
    Open();
    EXPECT_FALSE(Interactable(RowPath(2, "BuyBt")));  // 1200
    Click(RowPath(2, "BuyBt"));
    EXPECT_EQ(info->invenInfo().Money(), 1100);
    EXPECT_FALSE(info->invenInfo().ExistShip(3));
    // Not even a call past the disabled button spends gold the player lacks.
    popup->OnSelectItem(*RowObject(2));
    EXPECT_EQ(info->invenInfo().Money(), 1100);
    EXPECT_FALSE(info->invenInfo().ExistShip(3));
    EXPECT_EQ(info->accountInfo().Ship(), 1);
}

TEST_F(StoreInfoPopupTest, SelectEquipsAnOwnedItemAndTheEquippedOneIgnoresIt) {
    SetGold(600);
    Open();
    Click(RowPath(1, "BuyBt"));
    Clicks();
    Click(RowPath(0, "SelectBt"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(info->accountInfo().Ship(), 1);
    EXPECT_TRUE(Shown(0, "SelectedUi"));
    EXPECT_TRUE(Shown(0, "SelectedSp"));
    EXPECT_TRUE(Shown(1, "SelectBt"));
    EXPECT_FALSE(Shown(1, "SelectedSp"));
    EXPECT_EQ(Text(RowPath(1, "SelectBt/Lb")), ResourceMgr::GetCapt("select"));

    Row(0).OnClickSelectBt();  // already equipped: no sound, no change
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(info->accountInfo().Ship(), 1);
    EXPECT_EQ(info->invenInfo().Money(), 100);
}

struct UnlockCase {
    const char* name;
    int gold;
    bool ownAll;
    bool enabled;
};

class UnlockButtonTest : public StoreInfoPopupTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockButtonTest, EnabledOnlyWithThePriceAndSomethingLeft) {
    const UnlockCase& c = GetParam();
    SetGold(c.gold);
    if (c.ownAll)
        for (int idx : ResourceMgr::Instance()->shipLoader()->_indices)
            if (!info->invenInfo().ExistShip(idx))
                info->invenInfo().Buy(Res::LoaderType::kShipLoader,
                                      ResourceMgr::Instance()->shipLoader()->GetData(idx)->_id);
    SetGold(c.gold);
    Open();
    const std::string bt = std::string(kFrame) + "UnlockBt";
    EXPECT_EQ(Interactable(bt), c.enabled);
    EXPECT_EQ(Text(bt + "/PriceLb"), std::to_string(kUnlockPrice));
    const auto* gold = Find(bt + "/GoldIconSp")->GetComponent<engine::UiSprite>();
    EXPECT_EQ(gold->spriteName(), c.enabled ? "icon_gold" : "icon_gold_disabled");
    const engine::Color tint = c.enabled ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.45f, 1.0f};
    EXPECT_EQ(Find(bt + "/PriceLb")->GetComponent<engine::Label>()->color(), tint);
    EXPECT_EQ(Find(bt + "/IconSp")->GetComponent<engine::UiSprite>()->color(), tint);
}

INSTANTIATE_TEST_SUITE_P(States, UnlockButtonTest,
                         ::testing::Values(UnlockCase{"Affordable", kUnlockPrice, false, true},
                                           UnlockCase{"OneShort", kUnlockPrice - 1, false, false},
                                           UnlockCase{"AllOwned", 10 * kUnlockPrice, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoreInfoPopupTest, UnlockRandomPaysAddsEquipsAndSpringsToIt) {
    SetGold(kUnlockPrice + 50);
    Open();
    Click(std::string(kFrame) + "UnlockBt");
    EXPECT_EQ(info->invenInfo().Money(), 50);
    const int ship = info->accountInfo().Ship();
    EXPECT_NE(ship, 1);
    EXPECT_TRUE(info->invenInfo().ExistShip(ship));
    EXPECT_EQ(info->invenInfo().Ships().size(), 2u);
    EXPECT_FALSE(Interactable(std::string(kFrame) + "UnlockBt"));
    Pump(120);
    const auto& indices = ResourceMgr::Instance()->shipLoader()->_indices;
    const auto position = std::find(indices.begin(), indices.end(), ship) - indices.begin();
    EXPECT_NEAR(ListX(), -static_cast<float>(position) * kRowSize, 1.0f);
    EXPECT_TRUE(Shown(static_cast<int>(position), "SelectedUi"));
}

struct SpringCase {
    int equippedShip;  // `_resIdx`; the table lists 1..6 in order
    float listX;
};

class OpeningSpringTest : public StoreInfoPopupTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(OpeningSpringTest, TheListSpringsToTheEquippedItem) {
    info->accountInfo().EquipItem(Res::LoaderType::kShipLoader, GetParam().equippedShip);
    Open();
    EXPECT_NEAR(ListX(), GetParam().listX, 1.0f);
    EXPECT_TRUE(Shown(GetParam().equippedShip - 1, "SelectedSp"));
}

INSTANTIATE_TEST_SUITE_P(Positions, OpeningSpringTest,
                         ::testing::Values(SpringCase{1, 0.0f}, SpringCase{4, -3 * kRowSize}));

TEST_F(StoreInfoPopupTest, ThePlanetTabListsPlanetsAndSwitchesTheLook) {
    SetGold(500);
    Open();
    EXPECT_TRUE(Find(std::string(kFrame) + "ShipTabBt")->GetComponent<engine::Toggle>()->value());
    Take("sound");
    Click(std::string(kFrame) + "PlanetTabBt");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(popup->curTabIdx(), 1);
    EXPECT_EQ(popup->GetCurrLoaderType(), Res::LoaderType::kPlanetLoader);
    EXPECT_EQ(popup->items(), ResourceMgr::Instance()->planetLoader()->_ids);
    EXPECT_FALSE(Find(std::string(kFrame) + "ShipTabBt")->GetComponent<engine::Toggle>()->value());
    EXPECT_EQ(Text(std::string(kFrame) + "PlanetTabBt/Lb"), ResourceMgr::GetCapt("shop_tab_1"));
    EXPECT_EQ(Find(std::string(kFrame) + "PlanetTabBt/Lb")->GetComponent<engine::Label>()->color(),
              engine::Color::White());
    EXPECT_NE(Find(std::string(kFrame) + "ShipTabBt/Lb")->GetComponent<engine::Label>()->color(),
              engine::Color::White());
    EXPECT_EQ(Row(1).id(), ResourceMgr::Instance()->planetLoader()->_ids[1]);

    Click(RowPath(1, "BuyBt"));  // planet 2 costs 400
    EXPECT_EQ(info->accountInfo().Planet(), 2);
    EXPECT_EQ(info->accountInfo().Ship(), 1);
    EXPECT_EQ(info->invenInfo().Money(), 100);
}

TEST_F(StoreInfoPopupTest, TheRecycledListShowsEveryItemAndNothingPastTheEnds) {
    Open();
    const int total = static_cast<int>(popup->items().size());
    ASSERT_GT(total, StoreInfoPopupLayout::kRowCount - 2);
    // At the start the first rows show items 0, 1, 2, ...
    EXPECT_EQ(Row(0).ListIdx(), 0);
    EXPECT_EQ(Row(0).id(), popup->items()[0]);

    // Scrolled to the far end, the rows carry the last items, and one past them is hidden.
    auto* view = Find(std::string(kFrame) + "ListView")->GetComponent<engine::ScrollView>();
    view->SpringTo({-static_cast<float>(total) * kRowSize, 0, 0}, 20.0f);
    Pump(120);
    EXPECT_EQ(Row(total - 1).ListIdx(), total - 1);
    EXPECT_EQ(Row(total - 1).id(), popup->items().back());
    EXPECT_EQ(RowObject(total), nullptr);
    EXPECT_NE(Find(std::string(kFrame) + "ListView/Content/Wrap/Item" + std::to_string(total)), nullptr);
}

struct IndexCase {
    int realIndex;
    std::optional<int> shown;  // the item shown; none: the row is hidden
};

class InitializeItemTest : public StoreInfoPopupTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(InitializeItemTest, IndicesPastTheEndHideNegativeOnesShowTheirAbsoluteValue) {
    Open();
    engine::SceneObject& row = *Find(std::string(kFrame) + "ListView/Content/Wrap/Item0");
    popup->OnInitializeItem(row, 0, GetParam().realIndex);
    engine::SceneObject* item =
        row.transform().Find("StoreSelectListUi") ? &row.transform().Find("StoreSelectListUi")->gameObject() : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->activeSelf(), GetParam().shown.has_value());
    if (!GetParam().shown) return;
    const auto* ui = item->GetComponent<StoreSelectListUi>();
    EXPECT_EQ(ui->ListIdx(), *GetParam().shown);
    EXPECT_EQ(ui->id(), popup->items()[static_cast<size_t>(*GetParam().shown)]);
}

INSTANTIATE_TEST_SUITE_P(Indices, InitializeItemTest,
                         ::testing::Values(IndexCase{2, 2}, IndexCase{-3, 3}, IndexCase{5, 5},
                                           IndexCase{6, std::nullopt}, IndexCase{40, std::nullopt}));

}  // namespace
}  // namespace og

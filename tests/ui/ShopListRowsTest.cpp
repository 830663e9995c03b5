// The list rows that layouts bind for pages and popups: the page shop row's highlight,
// tooltip, sold-out caption and buff mark, the reward row, and clicks reaching their owner.

#include <gtest/gtest.h>

#include <vector>

#include "data/ResourceMgr.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "support/UiSceneHarness.h"
#include "ui/Popup.h"
#include "ui/pages/MainPanelUi.h"
#include "ui/shop/ShopBuyListUi.h"
#include "ui/shop/TooltipUi.h"
#include "ui/widgets/RewardListUi.h"

namespace og {
namespace {

class RecordingPage final : public MainPanelUi {
public:
    using MainPanelUi::OnSelectItem;
    void OnSelectItem(int id) override { picked.push_back(id); }
    std::vector<int> picked;
};

class RecordingPopup final : public Popup {
public:
    using Popup::OnSelectItem;
    void OnSelectItem(int id) override { picked.push_back(id); }
    std::vector<int> picked;
};

class ShopListRowsTest : public test::UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        StartGame();
        Take("sound");
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        return runtime.CreateObject(name, &parent.transform());
    }
    engine::SceneObject& UiObject(const char* name) { return Child(*Find("PopupParent"), name); }
    // Click sounds started since the last call; they start on the next frame.
    int Clicks() {
        Frame();
        int n = 0;
        for (const auto& line : Take("sound"))
            if (line["id"] == "click") ++n;
        return n;
    }
};

TEST_F(ShopListRowsTest, TheShopRowHighlightsWithItsTooltipAndReportsClicksToItsPage) {
    auto& page = UiObject("Page").AddComponent<RecordingPage>();
    engine::SceneObject& rowObject = UiObject("Row");
    auto& row = rowObject.AddComponent<ShopBuyListUi>();
    auto& soldOut = Child(rowObject, "SoldOutLb").AddComponent<engine::Label>();
    auto& highlight = Child(rowObject, "HighlightSp").AddComponent<engine::UiSprite>();
    engine::SceneObject& buff = Child(rowObject, "BuffUi");
    buff.SetActive(false);
    engine::SceneObject& tipObject = Child(rowObject, "Tooltip");
    auto& tooltip = tipObject.AddComponent<TooltipUi>();
    auto& desc = Child(tipObject, "DescLb").AddComponent<engine::Label>();
    auto& bg = Child(tipObject, "BgSp").AddComponent<engine::UiSprite>();
    tooltip.SetParts(&desc, &bg);
    row.SetParts(&soldOut, &highlight, &buff, &tooltip);

    row.SetInfo(&page, 3, 7);
    EXPECT_EQ(row.listIdx(), 3);
    EXPECT_EQ(row.resItemIdx(), 7);
    EXPECT_FALSE(highlight.gameObject().activeSelf());
    EXPECT_FALSE(tipObject.activeSelf());
    EXPECT_EQ(soldOut.text(), ResourceMgr::GetCapt("shop_sold_out"));
    EXPECT_FALSE(soldOut.text().empty());

    row.SetActiveHighlight(true);
    EXPECT_TRUE(highlight.gameObject().activeSelf());
    EXPECT_TRUE(tipObject.activeSelf());
    // No item has a description: the tooltip's text and background stay hidden.
    EXPECT_FALSE(desc.gameObject().activeSelf());
    EXPECT_FALSE(bg.gameObject().activeSelf());

    row.RefreshSkill();
    EXPECT_TRUE(buff.activeSelf());

    row.OnClick();
    EXPECT_EQ(page.picked, std::vector<int>{3});
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ShopListRowsTest, AShopRowWithoutATooltipStillHighlights) {
    engine::SceneObject& rowObject = UiObject("Row");
    auto& row = rowObject.AddComponent<ShopBuyListUi>();
    auto& highlight = Child(rowObject, "HighlightSp").AddComponent<engine::UiSprite>();
    row.SetParts(nullptr, &highlight, nullptr, nullptr);
    row.SetInfo(nullptr, 0, 1);
    row.SetActiveHighlight(true);
    EXPECT_TRUE(highlight.gameObject().activeSelf());
    row.OnClick();  // no owner: only the sound
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ShopListRowsTest, TheRewardRowPicksItselfInItsPopupWhileThePopupLives) {
    engine::SceneObject& popupObject = UiObject("Popup");
    auto& popup = popupObject.AddComponent<RecordingPopup>();
    auto& row = UiObject("Reward").AddComponent<RewardListUi>();
    row.SetInfo(&popup, 5);
    row.OnClick();
    EXPECT_EQ(popup.picked, std::vector<int>{5});
    EXPECT_EQ(Clicks(), 1);

    runtime.Destroy(popupObject);
    Frame();
    row.OnClick();  // the owner is gone: nothing to tell, nothing breaks
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace og

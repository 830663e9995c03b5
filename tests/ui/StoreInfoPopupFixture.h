#pragma once
// The shop opened in the running game scene as the lobby opens it, with fast simulated ads
// and real frames pumped through the ad services, and ways to reach its rows and buttons.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameMgrUtil.h"
#include "state/GameInfo.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/shop/StoreInfoPopup.h"
#include "ui/shop/StoreInfoPopupLayout.h"
#include "ui/shop/StoreSelectListUi.h"

namespace og::test {

inline constexpr const char* kFrame = "PopupParent/StoreInfoPopup/Frame/";
inline constexpr int kUnlockPrice = 1000;  // setting "unlockRandomPrice"
inline constexpr int kReward = 150;        // setting "adsRewardMoney"
inline constexpr float kRowSize = static_cast<float>(StoreInfoPopupLayout::kItemSize);

inline engine::ServiceSettings FastAds(bool fill, std::optional<engine::AdViewer> viewer) {
    engine::ServiceSettings s;
    s.ads.mobileAds = {fill, 0.05f, 0, 0};
    s.ads.videoNetwork = {fill, 0.05f, 0, 0};
    s.ads.rewarded = {0.5f, 0.1f};
    s.ads.viewer = viewer;
    return s;
}

class StoreInfoPopupTest : public UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        engine::PlatformServices::Configure(serviceSettings);
        StartGame();
        info = GameMgrUtil::gameInfo();
        ASSERT_NE(info, nullptr);
    }

    void SetGold(int gold) { info->invenInfo().AddMoney(gold - info->invenInfo().Money()); }
    // Opens the shop as the lobby does and lets it set up; the springs settle too.
    void Open() {
        PopupManager::Instance()->ShowPopup(PopupType::StoreInfoPopup, PopupBtType::kOk, nullptr,
                                            [this](BtResultType result, PopupDataPtr data) {
                                                results.push_back(result);
                                                EXPECT_EQ(data, nullptr);
                                            });
        Pump(90);
        popup = Popup();
        ASSERT_NE(popup, nullptr);
    }
    StoreInfoPopup* Popup() {
        engine::SceneObject* object = Find("PopupParent/StoreInfoPopup");
        return object ? object->GetComponent<StoreInfoPopup>() : nullptr;
    }
    // Real frames: the ad services move first; the game steps unless an ad halts it.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::PlatformServices::Frame(1.0f / 60.0f);
            if (!engine::PlatformServices::haltsGame()) Frame();
        }
    }
    // Stops right after the ad services delivered the video's answer, before the game's next
    // frame.
    void PumpUntilVideoAnswered() {
        for (int i = 0; i < 600; ++i) {
            engine::PlatformServices::Frame(1.0f / 60.0f);
            if (!popup->isPlayingAds()) return;
            if (!engine::PlatformServices::haltsGame()) Frame();
        }
        FAIL() << "the video never answered";
    }
    // The row showing item `index`; null when no row shows it.
    engine::SceneObject* RowObject(int index) {
        return Find(std::string(kFrame) + "ListView/Content/Wrap/Item" + std::to_string(index) + "/StoreSelectListUi");
    }
    StoreSelectListUi& Row(int index) {
        engine::SceneObject* row = RowObject(index);
        EXPECT_NE(row, nullptr) << "Item" << index;
        return *row->GetComponent<StoreSelectListUi>();
    }
    std::string RowPath(int index, const std::string& child) {
        return std::string(kFrame) + "ListView/Content/Wrap/Item" + std::to_string(index) + "/StoreSelectListUi/" +
               child;
    }
    bool Shown(int index, const std::string& child) {
        const engine::SceneObject* o = RowObject(index);
        const engine::Transform* t = o ? o->transform().Find(child) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    bool Interactable(const std::string& path) {
        const engine::SceneObject* o = Find(path);
        return o && o->GetComponent<engine::Button>()->interactable();
    }
    std::string Text(const std::string& path) {
        const engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<engine::Label>()->text() : "<missing " + path + ">";
    }
    float ListX() { return Find(std::string(kFrame).append("ListView"))->transform().localPosition().x; }
    // Click sounds started since the last call; they start on the next frame.
    int Clicks() {
        Frame();
        int n = 0;
        for (const auto& line : Take("sound"))
            if (line["id"] == "click") ++n;
        return n;
    }

    // The simulated ads for the run; a derived test may change them before SetUp.
    engine::ServiceSettings serviceSettings = FastAds(true, engine::AdViewer::Watch);
    GameInfo* info = nullptr;
    StoreInfoPopup* popup = nullptr;
    std::vector<BtResultType> results;
};

}  // namespace og::test

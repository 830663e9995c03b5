#pragma once
// The shop: every ship or every planet (one tab each) in a horizontal recycling list, the
// player's gold, a random unlock of an item not yet owned, gold for a rewarded video, and
// the choice of what to fly with. Buying, unlocking and equipping go through the player's
// records; the popup decides what is shown and which buttons may be pressed.

#include <string>
#include <vector>

#include "data/ResData.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/WrapContent.h"
#include "ui/Popup.h"

namespace engine {
class Runtime;
}

namespace og {

class StoreSelectListUi;
class UICustomScrollView;
class UIScrollBounds;

class StoreInfoPopup final : public Popup {
public:
    static constexpr float kListGap = 10.0f;

    // The popup's template (under GetPopupPath(PopupType::StoreInfoPopup)): the ship and planet
    // tabs, the gold, the unlock and video buttons, the list and the close button. Defined with
    // the layout, in StoreInfoPopupLayout.cpp.
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Opens the shop as the lobby's button does: kOk, no record, and UpdateSpriteShipAndPlanet
    // posted when it closes, whatever the result. The popup index, or -1 (see ShowPopup).
    static int Open();

    void SetupDialog() override;
    // Rebuilds the list (`resetList`) or redraws its visible rows; then gold, the video
    // button (enabled only with a network) and the unlock button.
    void Refresh(bool resetList);
    // Tab captions and colours, the tab's toggle (`setToogle`), and a spring to the equipped
    // item unless it is the first.
    void RefreshTab(int index, bool setToogle);
    void RefreshMoney();
    // The recycling list's callback: fills `row` for item `realIndex`, hiding it past the end.
    void OnInitializeItem(engine::SceneObject& row, int wrapIndex, int realIndex);
    // Equips the item at `listIdx` of the list.
    void OnSelectItem(int listIdx) override;
    // Buys the item of the row `item`.
    void OnSelectItem(engine::SceneObject& item) override;
    void UpdateHighlightUi();

    void ClickTab(int idx);
    void OnClickFirstTabBt() { ClickTab(0); }
    void OnClickSecondTabBt() { ClickTab(1); }
    void OnClickThirdTabBt() { ClickTab(2); }
    void OnClickFourthTabBt() { ClickTab(3); }
    void OnClickFifthTabBt() { ClickTab(4); }
    void OnClickSelectBt();
    void OnClickUnlockRandomBt();
    void OnClickAdsBt();
    void OnClickCloseBt();
    // Closes with kCancel, unless a rewarded video is playing.
    void OnClickBackBt() override;

    // Ships on tab 0, planets on every other tab.
    Res::LoaderType GetCurrLoaderType() const;
    int curTabIdx() const { return _curTabIdx; }
    bool isPlayingAds() const { return _isPlayingAds; }
    const std::vector<std::string>& items() const { return _items; }

protected:
    // The back key; then the redraw a granted video reward asked for.
    void Update() override;

private:
    // The ids of the current kind, in table order, and their indices.
    std::vector<std::string> CurrentIds() const;
    std::vector<int> CurrentIndices() const;
    // Springs the list so that the item at `position` sits where the first one starts.
    void SpringToPosition(int position);
    void RefreshUnlockButton();
    void OnVideoResult(bool success);

    engine::Color _menuTabActiveColor;
    engine::Color _menuTabDeactiveColor;
    engine::Color _btnDeactiveColor;
    std::vector<engine::Ref<engine::Toggle>> _panelTabs;
    std::vector<engine::Ref<engine::Label>> _tabLbs;
    engine::Ref<engine::Label> _moneyLb;
    engine::Ref<engine::Label> _adsMoneyLb;
    engine::Ref<engine::Label> _unlockMoneyLb;
    engine::Ref<engine::Button> _adsBt;
    engine::Ref<engine::Button> _unlockRandomBt;
    engine::Ref<engine::UiSprite> _unlockRandomMoneyIconSp;
    engine::Ref<engine::UiSprite> _unlockRandomIconSp;
    engine::Ref<UICustomScrollView> _scrollView;
    engine::Ref<engine::WrapContent> _uiWrap;
    engine::Ref<UIScrollBounds> _scrollBounds;
    std::vector<engine::Ref<StoreSelectListUi>> _listUis;
    std::vector<std::string> _items;
    int _totalCount = 0;
    int _curTabIdx = 0;
    bool _isPlayingAds = false;
    bool _refreshMoney = false;
    float _listGap = kListGap;
};

}  // namespace og

/*
 * Runs the shop popup, where ships and planets are listed, equipped, bought, unlocked at random,
 * and gold is earned by watching a video. _curTabIdx selects the loader, and _items holds that
 * tab's ids in list order, so a row index is also an index into _items. Actions change the
 * GameInfo records first, then Refresh and UpdateHighlightUi bring the widgets in line.
 * Refresh(true) rebuilds the list and must follow a change of tab; Refresh(false) only updates
 * rows in place.
 */
#include "ui/shop/StoreInfoPopup.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/ConstHelper.h"
#include "data/ResourceMgr.h"
#include "data/ResourceMgrUtil.h"
#include "effects/UICustomScrollView.h"
#include "effects/UIScrollBounds.h"
#include "effects/UITemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/AdsCtrl.h"
#include "services/GameServices.h"
#include "services/PlatformServiceCtrl.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "state/RecordTables.h"
#include "ui/PopupManager.h"
#include "ui/shop/StoreSelectListUi.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
constexpr std::string_view kShopGoldIcon = "icon_gold";
constexpr std::string_view kShopGoldIconDisabled = "icon_gold_disabled";
constexpr const char* kVideoAdType = "money_shop";

// The position of `resIdx` in `indices`; none when absent.
std::optional<int> PositionOf(const std::vector<int>& indices, int resIdx) {
    const auto it = std::find(indices.begin(), indices.end(), resIdx);
    if (it == indices.end()) return std::nullopt;
    return static_cast<int>(it - indices.begin());
}
}  // namespace

int StoreInfoPopup::Open() {
    PopupManager* popups = PopupManager::Instance();
    // -1 stands for no popup shown, as there is no manager to show it.
    if (!popups) return -1;
    return popups->ShowPopup(PopupType::StoreInfoPopup, PopupBtType::kOk, nullptr, [](BtResultType, PopupDataPtr) {
        // The services are looked up when the popup closes, not when it opens. The event goes out
        // whatever the result, since equipping takes effect at once and not on closing.
        if (GameServices* mgr = GameServices::Find())
            mgr->PushEventMsg(EventMsg(GameEventType::UpdateSpriteShipAndPlanet));
    });
}

Res::LoaderType StoreInfoPopup::GetCurrLoaderType() const {
    // Every index other than 0 counts as the planet tab.
    return _curTabIdx == 0 ? Res::LoaderType::kShipLoader : Res::LoaderType::kPlanetLoader;
}

std::vector<std::string> StoreInfoPopup::CurrentIds() const {
    ResourceMgr* res = ResourceMgr::Instance();
    return RecordTables::IsShip(GetCurrLoaderType()) ? res->shipLoader()->_ids : res->planetLoader()->_ids;
}

std::vector<int> StoreInfoPopup::CurrentIndices() const {
    ResourceMgr* res = ResourceMgr::Instance();
    // PositionOf searches these indices, and its result is used as a row position in a list built
    // from CurrentIds. The loader's _indices and _ids must therefore run in the same order, or the
    // view scrolls to the wrong row.
    return RecordTables::IsShip(GetCurrLoaderType()) ? res->shipLoader()->_indices : res->planetLoader()->_indices;
}

void StoreInfoPopup::SetupDialog() {
    Popup::SetupDialog();
    Refresh(true);
    RefreshTab(_curTabIdx, true);
}

void StoreInfoPopup::Refresh(bool resetList) {
    if (resetList) {
        // Set before the wrap is touched: OnInitializeItem reads both _items and _totalCount when
        // a row is filled.
        _items = CurrentIds();
        _totalCount = static_cast<int>(_items.size());
        if (engine::WrapContent* wrap = _uiWrap.Get()) {
            wrap->SetOnInitializeItem([this](engine::SceneObject& row, int wrapIndex, int realIndex) {
                OnInitializeItem(row, wrapIndex, realIndex);
            });
            wrap->SetIndexRange(0, _totalCount);
            if (UIScrollBounds* bounds = _scrollBounds.Get()) bounds->Refresh();
            wrap->SortBasedOnScrollPosition();
        }
        if (UICustomScrollView* view = _scrollView.Get()) view->ResetPositionNew();
    } else {
        // Inactive rows lie past the end of the list and show no item, so they are passed over.
        for (const auto& row : _listUis)
            if (StoreSelectListUi* ui = row.Get(); ui && ui->gameObject().activeSelf()) ui->Refresh();
    }
    // The connection is checked on refresh only; the button does not follow a change until the
    // next one.
    if (engine::Button* ads = _adsBt.Get()) ads->SetInteractable(CommonUtil::ConnectingInternet());
    RefreshMoney();
    const SettingLoader& settings = *ResourceMgrUtil::SettingLoader();
    if (engine::Label* reward = _adsMoneyLb.Get()) {
        std::string text = "+";
        text += std::to_string(settings._adsRewardMoney);
        reward->SetText(text);
    }
    if (engine::Label* price = _unlockMoneyLb.Get()) price->SetText(std::to_string(settings._unlockRandomPrice));
    RefreshUnlockButton();
}

void StoreInfoPopup::RefreshUnlockButton() {
    const GameInfo* info = context().records;
    const int price = ResourceMgrUtil::SettingLoader()->_unlockRandomPrice;
    // Gold equal to the price is enough: at a price of 100, 100 enables the button and 99 does
    // not. Fullness is judged for the current tab's kind, so the result can differ between tabs.
    // Without records the button is off.
    const bool enabled = info && info->invenInfo().Money() >= price && !info->invenInfo().IsFull(GetCurrLoaderType());
    if (engine::Button* unlock = _unlockRandomBt.Get()) unlock->SetInteractable(enabled);
    const engine::Color tint = enabled ? engine::Color::White() : _btnDeactiveColor;
    if (engine::Label* label = _unlockMoneyLb.Get()) label->SetColor(tint);
    if (engine::UiSprite* icon = _unlockRandomIconSp.Get()) icon->SetColor(tint);
    if (engine::UiSprite* gold = _unlockRandomMoneyIconSp.Get())
        gold->SetSpriteName(std::string(enabled ? kShopGoldIcon : kShopGoldIconDisabled));
}

void StoreInfoPopup::RefreshMoney() {
    const GameInfo* info = context().records;
    if (engine::Label* money = _moneyLb.Get(); money && info) money->SetText(std::to_string(info->invenInfo().Money()));
}

void StoreInfoPopup::RefreshTab(int index, bool setToogle) {
    for (size_t i = 0; i < _panelTabs.size(); ++i) {
        const bool current = static_cast<int>(i) == index;
        if (i < _tabLbs.size())
            if (engine::Label* label = _tabLbs[i].Get()) {
                label->SetText(ResourceMgr::GetCapt("shop_tab_" + std::to_string(i)));
                label->SetColor(current ? _menuTabActiveColor : _menuTabDeactiveColor);
            }
        // Quietly: a notification would come back here as a click on the tab.
        if (current && setToogle)
            if (engine::Toggle* tab = _panelTabs[i].Get()) tab->SetWithoutNotify(true);
    }
    const GameInfo* info = context().records;
    if (!info) return;
    const AccountInfo& account = info->accountInfo();
    // Records store the equipped item as a resource index, not a row, so it is translated into a
    // position first.
    const int equipped = RecordTables::IsShip(GetCurrLoaderType()) ? account.Ship() : account.Planet();
    const std::optional<int> position = PositionOf(CurrentIndices(), equipped);
    // Position 0 needs no scrolling, since Refresh(true) has just reset the view to the start. An
    // equipped item absent from the list leaves the view alone as well.
    if (position && *position != 0) SpringToPosition(*position);
}

void StoreInfoPopup::SpringToPosition(int position) {
    UICustomScrollView* view = _scrollView.Get();
    const engine::WrapContent* wrap = _uiWrap.Get();
    if (!view || !wrap) return;
    // The content moves left to bring a later row into view, hence the minus: with an item size of
    // 200, position 3 gives x = -600.
    view->SpringTo({-static_cast<float>(position * wrap->itemSize()), 0.0f, 0.0f}, _listGap);
}

void StoreInfoPopup::OnInitializeItem(engine::SceneObject& row, int /*wrapIndex*/, int realIndex) {
    auto* loader = row.GetComponent<UITemplateLoader>();
    if (!loader) return;
    // The wrap recycles rows, so the item is created only on a row's first use. This also keeps
    // _listUis at one entry per row instead of growing with each scroll.
    if (loader->itemList().empty()) {
        loader->CreateItem();
        if (!loader->itemList().empty() && loader->itemList().front())
            _listUis.emplace_back(loader->itemList().front()->GetComponent<StoreSelectListUi>());
    }
    if (loader->itemList().empty()) return;
    engine::SceneObject* item = loader->itemList().front().Get();
    StoreSelectListUi* ui = item ? item->GetComponent<StoreSelectListUi>() : nullptr;
    if (!ui) return;
    // The wrap may count in the negative direction; -3 stands for item 3 here.
    realIndex = std::abs(realIndex);
    // Scripts and tests find a row by the item it shows.
    row.SetName("Item" + std::to_string(realIndex));
    // With 5 items, index 4 is the last one shown, and a row given index 5 is hidden. The row
    // itself stays active, so it can be filled again later.
    if (realIndex >= _totalCount) {
        item->SetActive(false);
        return;
    }
    item->SetActive(true);
    ui->SetInfo(this, realIndex, _items[static_cast<size_t>(realIndex)], GetCurrLoaderType());
}

void StoreInfoPopup::UpdateHighlightUi() {
    for (const auto& row : _listUis)
        if (StoreSelectListUi* ui = row.Get(); ui && ui->gameObject().activeSelf()) ui->SetActiveHighlight();
}

void StoreInfoPopup::OnSelectItem(int listIdx) {
    GameInfo* info = context().records;
    if (!info || listIdx < 0 || listIdx >= _totalCount) return;
    // The row is resolved through its id because Equip wants the resource index, which need not
    // equal the row index.
    const auto item = info->tables().FindItem(GetCurrLoaderType(), _items[static_cast<size_t>(listIdx)]);
    if (!item) return;
    info->Equip(GetCurrLoaderType(), item->resIdx);
    Refresh(false);
    UpdateHighlightUi();
}

void StoreInfoPopup::OnSelectItem(engine::SceneObject& item) {
    GameInfo* info = context().records;
    // This overload buys, while the one taking an int equips. The row index comes from the item's
    // own component and is checked against the current list.
    const StoreSelectListUi* ui = item.GetComponent<StoreSelectListUi>();
    if (!info || !ui || ui->ListIdx() < 0 || ui->ListIdx() >= _totalCount) return;
    const std::string& id = _items[static_cast<size_t>(ui->ListIdx())];
    // The button is enabled only for an affordable item not owned; a late click must not
    // spend gold the player does not have or pay twice.
    const auto record = info->tables().FindItem(GetCurrLoaderType(), id);
    // Gold equal to the price passes: at a price of 50, 50 buys and 49 is refused.
    if (ui->exist() || (record && info->invenInfo().Money() < record->price)) {
        engine::Log::Warning("The shop refused to buy \"" + id + "\": owned already or too little gold");
        return;
    }
    info->Buy(GetCurrLoaderType(), id);
    Refresh(false);
    UpdateHighlightUi();
}

void StoreInfoPopup::ClickTab(int idx) {
    SoundMgr::PlayClickSound();
    // Must precede Refresh, which picks the loader, the ids and the unlock button's state by this
    // index.
    _curTabIdx = idx;
    Refresh(true);
    // The click came from the tab's own toggle, so its state is left alone here; only the colours
    // and the scroll position follow.
    RefreshTab(_curTabIdx, false);
}

void StoreInfoPopup::OnClickSelectBt() { SoundMgr::PlayClickSound(); }

void StoreInfoPopup::OnClickUnlockRandomBt() {
    SoundMgr::PlayClickSound();
    GameInfo* info = context().records;
    if (!info) return;
    // Checked again at the click, as the button's state dates from the last refresh.
    if (info->invenInfo().Money() < ResourceMgrUtil::SettingLoader()->_unlockRandomPrice) {
        engine::Log::Warning("The shop refused the random unlock: too little gold");
        return;
    }
    const int resIdx = info->UnlockRandom(GetCurrLoaderType());
    // The list is rebuilt and its scroll position reset before the spring below; in the other
    // order the reset would undo the scroll.
    Refresh(true);
    // No item was unlocked, so there is no row to scroll to.
    if (resIdx == ConstHelper::kInvalidValue) return;
    if (const std::optional<int> position = PositionOf(CurrentIndices(), resIdx)) SpringToPosition(*position);
}

void StoreInfoPopup::OnClickAdsBt() {
    SoundMgr::PlayClickSound();
    // One video at a time: a second request would take over the first one's answer.
    if (_isPlayingAds) return;
    // Set before ShowVideo: if the answer arrived within that call, setting the flag afterwards
    // would leave it true, and the popup could no longer be closed.
    _isPlayingAds = true;
    PlatformServiceCtrl::CustomShowAdsEvent(kVideoAdType);
    const GameServices* mgr = GameServices::Find();
    AdsCtrl* ads = mgr ? mgr->adsCtrl() : nullptr;
    if (!ads) {
        _isPlayingAds = false;
        return;
    }
    // The popup is held by a reference that is tested when the answer comes, while the records
    // pointer is taken now, so the reward does not depend on the popup.
    ads->ShowVideo([popup = engine::Ref<StoreInfoPopup>(this), info = context().records](bool success) {
        // The gold is the player's even if the popup went away meanwhile (a scene change).
        if (success && info) info->EarnAdsMoney();
        if (StoreInfoPopup* self = popup.Get()) self->OnVideoResult(success);
    });
}

void StoreInfoPopup::OnVideoResult(bool success) {
    _isPlayingAds = false;
    // Only a flag is set here; Update redraws the gold and rows on the popup's next frame. A
    // failed video changes no records and needs no redraw.
    if (success) _refreshMoney = true;
}

void StoreInfoPopup::OnClickCloseBt() {
    SoundMgr::PlayClickSound();
    OnClickBackBt();
}

void StoreInfoPopup::OnClickBackBt() {
    // Closing waits for the video's answer, which clears the flag. The close button comes through
    // here too, so it is held back in the same way.
    if (_isPlayingAds) return;
    ProcHide(BtResultType::kCancel);
}

void StoreInfoPopup::Update() {
    Popup::Update();
    if (!_refreshMoney) return;
    Refresh(false);
    UpdateHighlightUi();
    _refreshMoney = false;
}

}  // namespace og

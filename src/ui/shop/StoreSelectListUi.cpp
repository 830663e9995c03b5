/*
 * Fills one shop row from two sources: the item's table record, found by its id, and the player's
 * records, reached through the owning popup. SetInfo stores which item the row stands for and
 * draws it; Refresh can then run again whenever the records change. Lookups are made afresh each
 * time, and `_exist` is the one result kept. Clicks change no records here: they go to the owner,
 * which equips or buys.
 */
#include "ui/shop/StoreSelectListUi.h"

#include "data/ResourceMgr.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "state/RecordTables.h"
#include "ui/CaptionIds.h"
#include "ui/ManagerContext.h"
#include "ui/Popup.h"

namespace og {

namespace {
// Black at full opacity, used in place of the item's own colour until the player owns it.
constexpr engine::Color kNotOwnedTint{0.0f, 0.0f, 0.0f, 1.0f};

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

// The fields are set first because both redraws read them.
void StoreSelectListUi::SetInfo(Popup* owner, int listIdx, std::string id, Res::LoaderType loaderType) {
    _owner = owner;
    _listIdx = listIdx;
    _id = std::move(id);
    _loaderType = loaderType;
    SetActiveHighlight();
    Refresh();
}

std::shared_ptr<const Res::Data> StoreSelectListUi::GetResData() const {
    ResourceMgr* res = ResourceMgr::Instance();
    if (RecordTables::IsShip(_loaderType)) return res->shipLoader()->GetData(_id);
    return res->planetLoader()->GetData(_id);
}

bool StoreSelectListUi::Lookup(Shown& shown) const {
    // Both tables hold shop items; only ships have a colour of their own.
    const auto item = std::static_pointer_cast<const Res::ShopItem>(GetResData());
    if (!item) {
        engine::Log::Error("The shop lists \"" + _id + "\", which its table lacks");
        return false;
    }
    const bool ship = RecordTables::IsShip(_loaderType);
    // `iconSpName` only views the record's text, so a Shown is for use at once and not for
    // keeping. The cast to Ship holds for the ship table alone, hence the test before it.
    shown = {item->_resIdx, item->_iconSpName, item->_price,
             ship ? static_cast<const Res::Ship&>(*item)._color : engine::Color::White()};
    return true;
}

// The result can be null: IsEquipped then answers false and Refresh leaves the row as it is.
const GameInfo* StoreSelectListUi::Records() const {
    const Popup* owner = _owner.Get();
    return (owner ? owner->context() : ManagerContext()).records;
}

bool StoreSelectListUi::IsEquipped(int resIdx) const {
    const GameInfo* info = Records();
    if (!info) return false;
    const AccountInfo& account = info->accountInfo();
    return resIdx == (RecordTables::IsShip(_loaderType) ? account.Ship() : account.Planet());
}

void StoreSelectListUi::Refresh() {
    const GameInfo* info = Records();
    Shown shown;
    if (!info || !Lookup(shown)) return;
    const InvenInfo& inven = info->invenInfo();
    _exist = RecordTables::IsShip(_loaderType) ? inven.ExistShip(shown.resIdx) : inven.ExistPlanet(shown.resIdx);
    const bool equipped = IsEquipped(shown.resIdx);

    if (engine::UiSprite* icon = _iconSp.Get()) {
        icon->SetSpriteName(shown.iconSpName);
        icon->SetColor(_exist ? shown.color : kNotOwnedTint);
    }
    if (engine::Label* price = _buyLb.Get()) price->SetText(std::to_string(shown.price));
    if (engine::Button* buy = _buyBt.Get()) {
        buy->gameObject().SetActive(!_exist);
        // Gold equal to the price is enough: at a price of 500, a player with 500 can press the
        // button, while 499 leaves it visible but disabled.
        buy->SetInteractable(!_exist && inven.Money() >= shown.price);
    }
    // Not owned shows buy, owned shows select, and owned and equipped shows just the mark.
    SetActive(_selectBt, _exist && !equipped);
    SetActive(_selectedUi, equipped);
    if (engine::Label* caption = _selectBtLb.Get()) caption->SetText(ResourceMgr::GetCapt(CaptionId::kSelect));
}

void StoreSelectListUi::SetActiveHighlight() {
    Shown shown;
    SetActive(_selectedSp, Lookup(shown) && IsEquipped(shown.resIdx));
}

void StoreSelectListUi::OnClickSelectBt() {
    Shown shown;
    if (!Lookup(shown) || IsEquipped(shown.resIdx)) return;
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(_listIdx);
}

// Passes the row's object where select passes the index; the argument's type picks the owner's
// buying or equipping overload.
void StoreSelectListUi::OnClickBuyBt() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->OnSelectItem(gameObject());
}

}  // namespace og

/*
 * Shows one shop row and passes a click to its page by row index; the page decides what being
 * picked means. SetParts binds the widgets first, then SetInfo gives the row its page and item.
 * Widgets and owner are tested at each use, so missing ones are skipped.
 */
#include "ui/shop/ShopBuyListUi.h"

#include "data/ResourceMgr.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/pages/MainPanelUi.h"
#include "ui/shop/TooltipUi.h"

namespace og {

void ShopBuyListUi::SetParts(engine::Label* soldOutLb, engine::UiSprite* highlightSp, engine::SceneObject* buffUi,
                             TooltipUi* tooltipUi) {
    _soldOutLb = soldOutLb;
    _highlightSp = highlightSp;
    _buffUi = buffUi;
    _tooltipUi = tooltipUi;
}

void ShopBuyListUi::SetInfo(MainPanelUi* owner, int listIdx, int resItemIdx) {
    _owner = owner;
    _listIdx = listIdx;
    _resItemIdx = resItemIdx;
    // Must follow the assignment of _resItemIdx, because the call also fills the tooltip from it.
    SetActiveHighlight(false);
    Refresh();
}

void ShopBuyListUi::Refresh() {
    if (engine::Label* soldOut = _soldOutLb.Get()) soldOut->SetText(ResourceMgr::GetCapt(CaptionId::kShopSoldOut));
}

void ShopBuyListUi::SetActiveHighlight(bool active) {
    if (engine::UiSprite* highlight = _highlightSp.Get()) highlight->gameObject().SetActive(active);
    if (TooltipUi* tooltip = _tooltipUi.Get()) {
        tooltip->gameObject().SetActive(active);
        // Filled when hiding as well, so a reused row's tooltip does not keep the previous item.
        tooltip->SetInfo(_resItemIdx);
    }
}

void ShopBuyListUi::RefreshSkill() {
    if (engine::SceneObject* buff = _buffUi.Get()) buff->SetActive(true);
}

void ShopBuyListUi::OnClick() {
    SoundMgr::PlayClickSound();
    if (MainPanelUi* owner = _owner.Get()) owner->OnSelectItem(_listIdx);
}

}  // namespace og

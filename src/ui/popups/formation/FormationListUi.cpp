/*
 * Binds one list row to a candidate and passes its taps on to the owning popup. SetInfo stores the
 * indices, hands the list index to the drag item and ends in Refresh, which decides from the
 * unique index whether the row is filled. A figure has to be shown after SetInfo, because Refresh
 * destroys the one held.
 */
#include "ui/popups/formation/FormationListUi.h"

#include "engine/core/SceneObject.h"
#include "services/SoundMgr.h"
#include "ui/Popup.h"
#include "ui/UISlotDragDropItem.h"

namespace og {

void FormationListUi::SetInfo(Popup* owner, int listIdx, int64_t uniqueIdx) {
    _owner = owner;
    _listIdx = listIdx;
    _uniqueIdx = uniqueIdx;
    if (UISlotDragDropItem* drag = _dragdrop.Get()) drag->slotIdx = listIdx;
    Refresh();
}

UISlotDragDropItem* FormationListUi::dragdrop() const { return _dragdrop.Get(); }

void FormationListUi::Refresh() {
    DestroySpine();
    const bool filled = _uniqueIdx != kEmptyUniqueIdx;
    if (engine::SceneObject* content = _mainUi.Get()) content->SetActive(filled);
    if (UISlotDragDropItem* drag = _dragdrop.Get()) drag->SetEnabled(filled);
}

void FormationListUi::DestroySpine() { _spineUiObj.Destroy(); }

void FormationListUi::ShowSpine(engine::SceneObject& figure) {
    engine::SceneObject* anchor = _mainTf.Get();
    // Falls back to the row's own transform when the content anchor is gone.
    _spineUiObj.Show(figure, anchor ? anchor->transform() : transform());
}

void FormationListUi::OnClickInfoBt() {
    SoundMgr::PlayClickSound();
    if (Popup* owner = _owner.Get()) owner->ProcHide(BtResultType::kNone);
}

void FormationListUi::OnClick() {
    Popup* owner = _owner.Get();
    if (!owner) return;
    SoundMgr::PlayClickSound();
    owner->OnSelectItem(gameObject());
}

}  // namespace og

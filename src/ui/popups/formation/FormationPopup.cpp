/*
 * Runs a screen of slots and a paged candidate list whose widgets are made by two loaders at
 * setup. The page buttons change _currPage and then call RefreshAll, which redraws slots and rows
 * from _charList and the page. The arrows are updated before the rows, because that step pulls the
 * page back into range. The page size is the number of rows actually created, so paging works only
 * after SetupDialog has made them.
 */
#include "ui/popups/formation/FormationPopup.h"

#include <algorithm>
#include <string>

#include "data/ResourceMgr.h"
#include "effects/UITemplateLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "services/SoundMgr.h"
#include "ui/CaptionIds.h"
#include "ui/popups/formation/FormationListUi.h"
#include "ui/popups/formation/FormationUi.h"

namespace og {

namespace {
// The components of the widgets a loader made, at most `max` of them.
template <class T>
std::vector<engine::Ref<T>> CreatedWidgets(UITemplateLoader* loader, size_t max) {
    std::vector<engine::Ref<T>> widgets;
    if (!loader) return widgets;
    loader->CreateItem();
    for (const auto& item : loader->itemList()) {
        // A loader may hold more items than wanted; items that are gone or lack the component are
        // skipped and do not count towards `max`.
        if (widgets.size() == max) break;
        if (engine::SceneObject* object = item.Get())
            if (T* widget = object->GetComponent<T>()) widgets.emplace_back(widget);
    }
    return widgets;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void FormationPopup::Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
                          ManagerCallback finishCb, PopupResultCallback closeFinishCb) {
    // The cast must come before popupData is moved into the base call; another kind of record
    // leaves _popupData null.
    _popupData = std::dynamic_pointer_cast<const BoolPopupData>(popupData);
    Popup::Show(dialogType, baseDepth, popupIdx, myPopupCnt, std::move(popupData), std::move(finishCb),
                std::move(closeFinishCb));
}

void FormationPopup::SetupDialog() {
    Popup::SetupDialog();
    context().Post(EventMsg(GameEventType::kNotifyOpenPopupEvt));
    if (engine::Label* title = _titleLb.Get()) title->SetText(ResourceMgr::GetCapt(CaptionId::kMapTeam));
    if (engine::Label* desc = _descLb.Get()) desc->SetText(ResourceMgr::GetCapt(CaptionId::kMapFormationDesc));
    _formationUis = CreatedWidgets<FormationUi>(_formationPfLoader.Get(), kMaxSlots);
    RefreshSlots();
    _formationListUis = CreatedWidgets<FormationListUi>(_listPfLoader.Get(), kMaxRows);
    ShowRows();
    RefreshAll(false);
}

void FormationPopup::SetCharList(std::vector<int64_t> charList) {
    _charList = std::move(charList);
    if (_isInitialized) RefreshAll(true);
}

void FormationPopup::RefreshAll(bool updatelist) {
    if (engine::Label* count = _charCountLb.Get()) count->SetText(std::to_string(_charList.size()));
    if (!updatelist) {
        UpdateArrowUi();
        return;
    }
    RefreshSlots();
    UpdateArrowUi();
    ShowRows();
}

void FormationPopup::RefreshSlots() {
    for (size_t i = 0; i < _formationUis.size(); ++i) {
        if (FormationUi* slot = _formationUis[i].Get()) {
            slot->SetInfo(this, static_cast<int>(i));
            slot->Refresh();
        }
    }
}

void FormationPopup::ShowRows() {
    // With 7 rows, page 1 starts at entry 7, so row 2 shows entry 9; in a list of 9 (entries 0 to
    // 8) that row is hidden.
    const size_t first = static_cast<size_t>(std::max(_currPage, 0)) * RowsPerPage();
    for (size_t i = 0; i < _formationListUis.size(); ++i) {
        FormationListUi* row = _formationListUis[i].Get();
        if (!row) continue;
        const size_t listIdx = first + i;
        const bool shown = listIdx < _charList.size();
        row->gameObject().SetActive(shown);
        if (shown) row->SetInfo(this, static_cast<int>(listIdx), _charList[listIdx]);
    }
}

int FormationPopup::LastPage(size_t candidates, size_t rowsPerPage) {
    // Capping at n / p would allow a page past the last entry when p divides n.
    if (candidates == 0 || rowsPerPage == 0) return 0;
    // With 7 rows a page, 14 candidates give 13 / 7 = 1, so pages 0 and 1; 15 candidates give 14 /
    // 7 = 2.
    return static_cast<int>((candidates - 1) / rowsPerPage);
}

void FormationPopup::UpdateArrowUi() {
    const size_t rows = RowsPerPage();
    if (rows == 0 || rows >= _charList.size()) {
        _currPage = 0;  // one page holds everything: no arrow leads back from a later one
        SetActiveArrowBt(false, false);
        return;
    }
    const int last = LastPage(_charList.size(), rows);
    _currPage = std::clamp(_currPage, 0, last);
    // There are more candidates than rows here, so `last` is at least 1 and page 0 has a page to
    // its right.
    if (_currPage == 0)
        SetActiveArrowBt(false, true);
    else
        SetActiveArrowBt(true, _currPage < last);
}

void FormationPopup::SetActiveArrowBt(bool left, bool right) {
    SetActive(_leftBt, left);
    SetActive(_rightBt, right);
}

void FormationPopup::ChangeSlotCharacter(int /*targetSlotIdx*/, int64_t /*srcUniqueIdx*/) { RefreshAll(true); }

void FormationPopup::DestroySpineObj() {
    for (const auto& slot : _formationUis)
        if (FormationUi* s = slot.Get()) s->DestroySpine();
    for (const auto& row : _formationListUis)
        if (FormationListUi* r = row.Get()) r->DestroySpine();
}

void FormationPopup::OnSelectItem(engine::SceneObject& item) {
    // Slots and rows both report here and are told apart by object name; a tapped row changes
    // nothing.
    if (item.name() == FormationUi::kName) RefreshAll(true);
}

void FormationPopup::OnClickRightBt() {
    // May step past the last page for a moment; UpdateArrowUi clamps it before the rows are drawn.
    ++_currPage;
    RefreshAll(true);
}

void FormationPopup::OnClickLeftBt() {
    --_currPage;
    RefreshAll(true);
}

void FormationPopup::OnClickBackArrowBt() {
    SoundMgr::PlayClickSound();
    ProcHide(BtResultType::kOk);
}

void FormationPopup::OnClickBackBt() { ProcHide(BtResultType::kCancel); }

void FormationPopup::Hide() {
    Popup::Hide();
    DestroySpineObj();
}

// For a row this is its index in the whole list, as given by SetInfo, not its place on the page.
void FormationPopup::OnDragDropStart(int slotIdx) { _dragFormationListIdx = slotIdx; }

void FormationPopup::OnDragDropRelease(engine::SceneObject& item) {
    // The refresh runs first, so the dragged index can still be read during it.
    if (item.name() == FormationUi::kName) RefreshAll(true);
    _dragFormationListIdx = ConstHelper::kInvalidValue;
}

void FormationPopup::OnDragDropRelease(int /*slotIdx*/) { _dragFormationListIdx = ConstHelper::kInvalidValue; }

}  // namespace og

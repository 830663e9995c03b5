#pragma once
// The team formation screen: a row of formation slots above a paged list of candidates, an
// entry of which can be dragged onto a slot. What a drop assigns is not decided here: a drop
// onto a slot, a slot click and a slot change only refresh the screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ConstHelper.h"
#include "engine/core/Object.h"
#include "ui/Popup.h"

namespace engine {
class Label;
class Runtime;
class SceneObject;
}  // namespace engine

namespace og {

class FormationListUi;
class FormationUi;
class UITemplateLoader;

class FormationPopup final : public Popup {
public:
    static constexpr size_t kMaxSlots = 5;
    static constexpr size_t kMaxRows = 7;

    // The popup's template (under GetPopupPath(PopupType::FormationPopup)): title, description
    // and count, "BackArrowBt" and "CloseBt" at the top, the slots' and rows' loaders, "LeftBt"
    // and "RightBt" below. Defined with the layout, in FormationPopupLayout.cpp.
    static engine::SceneObject& Build(engine::Runtime& rt);

    // Keeps the record when it is a BoolPopupData.
    void Show(PopupBtType dialogType, int baseDepth, int popupIdx, int myPopupCnt, PopupDataPtr popupData,
              ManagerCallback finishCb, PopupResultCallback closeFinishCb) override;
    // Captions, the slots and the first page of rows.
    void SetupDialog() override;
    // With `updatelist`, the slots and the rows of the current page too; always the arrows.
    void RefreshAll(bool updatelist);
    // Keeps the page within the list and shows the arrows that lead somewhere.
    void UpdateArrowUi();
    void SetActiveArrowBt(bool left, bool right);
    void ChangeSlotCharacter(int targetSlotIdx, int64_t srcUniqueIdx);
    void DestroySpineObj();
    using Popup::OnSelectItem;
    void OnSelectItem(engine::SceneObject& item) override;
    void OnClickRightBt();
    void OnClickLeftBt();
    // The click sound, then close with kOk.
    void OnClickBackArrowBt();
    // The back key and the close button: close with kCancel.
    void OnClickBackBt() override;
    // The figures go with the popup.
    void Hide() override;
    void OnDragDropStart(int slotIdx) override;
    void OnDragDropRelease(engine::SceneObject& item) override;
    // Dropped onto another row: nothing to assign, the drag is over.
    void OnDragDropRelease(int slotIdx) override;

    // The candidates' unique indices in list order; -1 marks an empty entry. Shown at once
    // when the popup is up.
    void SetCharList(std::vector<int64_t> charList);
    int currPage() const { return _currPage; }
    int dragFormationListIdx() const { return _dragFormationListIdx; }
    // The last page that holds an entry; 0 for an empty list.
    static int LastPage(size_t candidates, size_t rowsPerPage);

private:
    size_t RowsPerPage() const { return _formationListUis.size(); }
    void ShowRows();
    void RefreshSlots();

    engine::Ref<engine::Label> _titleLb, _descLb, _charCountLb;
    engine::Ref<UITemplateLoader> _formationPfLoader;
    engine::Ref<UITemplateLoader> _listPfLoader;
    engine::Ref<engine::SceneObject> _rightBt, _leftBt;
    std::shared_ptr<const BoolPopupData> _popupData;
    int _dragFormationListIdx = ConstHelper::kInvalidValue;
    int _currPage = 0;
    std::vector<engine::Ref<FormationUi>> _formationUis;
    std::vector<engine::Ref<FormationListUi>> _formationListUis;
    std::vector<int64_t> _charList;
};

}  // namespace og

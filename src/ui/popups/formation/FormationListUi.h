#pragma once
// One row of the formation popup's candidate list ("FormationListUi"): the candidate's name,
// bar and stars, with an info button. The row can be dragged onto a slot; a row standing
// for no candidate (unique index -1) is empty and cannot be dragged.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/popups/formation/FormationFigure.h"

namespace engine {
class Label;
class Runtime;
class SceneObject;
class Slider;
}  // namespace engine

namespace og {

class Popup;
class UISlotDragDropItem;

class FormationListUi final : public engine::Component {
public:
    static constexpr const char* kName = "FormationListUi";
    static constexpr int64_t kEmptyUniqueIdx = -1;

    // The row's template (FormationPopupLayout::kRowPath); defined with the popup's layout.
    static engine::SceneObject& Build(engine::Runtime& rt);

    // The row stands for the candidate at `listIdx` of the list; its drag reports that index.
    void SetInfo(Popup* owner, int listIdx, int64_t uniqueIdx);
    // Drops the figure; shows the content and allows dragging unless the row is empty.
    void Refresh();
    void DestroySpine();
    // Shows `figure` at the content root in place of the one shown; the row owns it from now on.
    void ShowSpine(engine::SceneObject& figure);
    // The click sound, then the owner closes with kNone.
    void OnClickInfoBt();
    // The click sound, then the owner's OnSelectItem with this row's object; nothing without owner.
    void OnClick();
    int64_t UniqueIdx() const { return _uniqueIdx; }
    int listIdx() const { return _listIdx; }
    engine::SceneObject* spineUiObj() const { return _spineUiObj.Get(); }
    engine::SceneObject* mainUi() const { return _mainUi.Get(); }
    UISlotDragDropItem* dragdrop() const;

private:
    engine::Ref<engine::Label> _nameLb, _hpBarLb;
    engine::Ref<engine::Slider> _hpBar;
    engine::Ref<engine::SceneObject> _mainUi;
    engine::Ref<engine::SceneObject> _mainTf;
    engine::Ref<UISlotDragDropItem> _dragdrop;
    std::vector<engine::Ref<engine::SceneObject>> _allStarSps;
    int _listIdx = 0;
    int64_t _uniqueIdx = kEmptyUniqueIdx;
    engine::Ref<Popup> _owner;
    FormationFigure _spineUiObj;
};

}  // namespace og

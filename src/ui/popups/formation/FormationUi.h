#pragma once
// One formation slot of the formation popup ("FormationUi"): a unit's name, bars, stats and
// stars, with an info button. Clicking the slot tells the popup; the slot shows an animated
// figure at its anchor when one is given.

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

class FormationUi final : public engine::Component {
public:
    static constexpr const char* kName = "FormationUi";

    // The slot's template (FormationPopupLayout::kSlotPath); defined with the popup's layout.
    static engine::SceneObject& Build(engine::Runtime& rt);

    void SetInfo(Popup* owner, int slotIdx);
    // Drops the figure; the weight line shows the commander and the locked slot, the range
    // is hidden.
    void Refresh();
    // Destroys the figure shown, if any.
    void DestroySpine();
    // Shows `figure` at the anchor in place of the one shown; the slot owns it from now on.
    void ShowSpine(engine::SceneObject& figure);
    // The click sound, then the owner closes with kNone.
    void OnClickInfoBt();
    // The click sound, then the owner's OnSelectItem with this slot's object.
    void OnClick();
    int SlotIdx() const { return _slotIdx; }
    engine::SceneObject* spineUiObj() const { return _spineUiObj.Get(); }
    engine::Label* weightLb() const;
    engine::Label* rangeLb() const;

private:
    engine::Ref<engine::Label> _nameLb, _hpBarLb, _weightLb, _atkLb, _matkLb, _defLb, _mdefLb, _rangeLb, _threatLb,
        _skillLb;
    engine::Ref<engine::Slider> _hpBar;
    engine::Ref<engine::SceneObject> _statusUi;
    engine::Ref<engine::SceneObject> _infoBt;
    engine::Ref<engine::SceneObject> _spineUiTf;
    std::vector<engine::Ref<engine::SceneObject>> _allStarSps;
    int _slotIdx = 0;
    engine::Ref<Popup> _owner;
    FormationFigure _spineUiObj;
};

}  // namespace og

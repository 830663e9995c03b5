#pragma once
// A row of a reward list whose layout binds it: a click picks the row in its popup.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace og {

class Popup;

class RewardListUi final : public engine::Component {
public:
    void SetInfo(Popup* owner, int listIdx) {
        _owner = owner;
        _listIdx = listIdx;
    }
    // The click sound, then the owner's OnSelectItem with the row's index.
    void OnClick();
    int listIdx() const { return _listIdx; }

private:
    int _listIdx = 0;
    engine::Ref<Popup> _owner;
};

}  // namespace og

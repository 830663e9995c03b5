#pragma once
// A row of a page's shop list whose layout binds it: a highlight (with an optional tooltip)
// for the picked row, a sold-out caption and a buff mark; a click picks the row in its page.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"

namespace og {

class MainPanelUi;
class TooltipUi;

class ShopBuyListUi final : public engine::Component {
public:
    // The row's widgets, from the layout that places it; any may be null (the tooltip is
    // optional).
    void SetParts(engine::Label* soldOutLb, engine::UiSprite* highlightSp, engine::SceneObject* buffUi,
                  TooltipUi* tooltipUi);

    // Stores the values, switches the highlight off and refreshes.
    void SetInfo(MainPanelUi* owner, int listIdx, int resItemIdx);
    void Refresh();
    // Shows or hides the highlight and, when there is one, the tooltip (filled for the item).
    void SetActiveHighlight(bool active);
    void RefreshSkill();
    // The click sound, then the owner page's OnSelectItem with the row's index.
    void OnClick();

    int listIdx() const { return _listIdx; }
    int resItemIdx() const { return _resItemIdx; }

private:
    engine::Ref<engine::Label> _soldOutLb;
    engine::Ref<engine::UiSprite> _highlightSp;
    engine::Ref<engine::SceneObject> _buffUi;
    engine::Ref<TooltipUi> _tooltipUi;
    int _listIdx = 0;
    int _resItemIdx = 0;
    engine::Ref<MainPanelUi> _owner;
};

}  // namespace og

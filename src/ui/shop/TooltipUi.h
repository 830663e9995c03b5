#pragma once
// A tooltip beside a shop list row: a description over a background.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"

namespace og {

class TooltipUi final : public engine::Component {
public:
    void SetParts(engine::Label* descLb, engine::UiSprite* bgSp) {
        _descLb = descLb;
        _bgSp = bgSp;
    }
    // No item has a description yet: the text and its background are hidden.
    void SetInfo(int resItemId);

private:
    engine::Ref<engine::Label> _descLb;
    engine::Ref<engine::UiSprite> _bgSp;
};

}  // namespace og

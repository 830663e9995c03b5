/*
 * Handles the two parts separately, so a tooltip without its label still hides the background.
 */
#include "ui/shop/TooltipUi.h"

#include "engine/core/SceneObject.h"

namespace og {

void TooltipUi::SetInfo(int /*resItemId*/) {
    if (engine::Label* desc = _descLb.Get()) desc->gameObject().SetActive(false);
    if (engine::UiSprite* bg = _bgSp.Get()) bg->gameObject().SetActive(false);
}

}  // namespace og

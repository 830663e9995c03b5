/*
 * Registers the builders of the tutorial and formation popups under their popup paths. The
 * formation's slot and row are templates of their own, under paths that its layout defines, apart
 * from the popup types.
 */
#include "ui/TutorialFormationTemplates.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "ui/FormationPopupLayout.h"
#include "ui/PopupType.h"
#include "ui/TutorialPopupLayout.h"

namespace og {

void RegisterTutorialFormationTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(GetPopupPath(PopupType::TutorialPopup), TutorialPopupLayout::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::FormationPopup), FormationPopupLayout::Build);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kSlotPath), FormationPopupLayout::BuildSlot);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kRowPath), FormationPopupLayout::BuildRow);
}

}  // namespace og

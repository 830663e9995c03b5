#include "ui/popups/TutorialFormationTemplates.h"

#include <string>

#include "base/PopupType.h"
#include "engine/core/Runtime.h"
#include "ui/popups/formation/FormationPopupLayout.h"
#include "ui/popups/tutorial/TutorialPopupLayout.h"

namespace og {

void RegisterTutorialFormationTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(GetPopupPath(PopupType::TutorialPopup), TutorialPopupLayout::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::FormationPopup), FormationPopupLayout::Build);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kSlotPath), FormationPopupLayout::BuildSlot);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kRowPath), FormationPopupLayout::BuildRow);
}

}  // namespace og

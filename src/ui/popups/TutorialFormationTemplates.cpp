/*
 * Maps the template paths of the tutorial popup, the formation popup and the formation widgets to
 * their Build functions. The slot and row paths are the ones the formation popup's loaders ask
 * for, so they must be registered before that popup is set up.
 */
#include "ui/popups/TutorialFormationTemplates.h"

#include <string>

#include "base/PopupType.h"
#include "engine/runtime/Runtime.h"
#include "ui/popups/formation/FormationListUi.h"
#include "ui/popups/formation/FormationPopup.h"
#include "ui/popups/formation/FormationPopupLayout.h"
#include "ui/popups/formation/FormationUi.h"
#include "ui/popups/tutorial/TutorialPopup.h"

namespace og {

void RegisterTutorialFormationTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(GetPopupPath(PopupType::TutorialPopup), TutorialPopup::Build);
    runtime.RegisterTemplate(GetPopupPath(PopupType::FormationPopup), FormationPopup::Build);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kSlotPath), FormationUi::Build);
    runtime.RegisterTemplate(std::string(FormationPopupLayout::kRowPath), FormationListUi::Build);
}

}  // namespace og

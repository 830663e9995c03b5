/*
 * Fills a tutorial page from its step's record and controls when its button takes presses.
 * RefreshUi locks the button, and ActivateTouch must follow to unlock it.
 */
#include "ui/popups/tutorial/TutorialPopupUiData.h"

#include "data/ResourceMgr.h"
#include "data/TutorialLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace og {

bool TutorialPopupPageUiData::RefreshUi(const Res::Tutorial& resData) const {
    // With two labels and one caption id, label 0 gets its caption, label 1 is blanked so no
    // earlier text remains, and the result is false.
    for (size_t k = 0; k < _labels.size(); ++k)
        if (engine::Label* label = _labels[k].Get())
            label->SetText(k < resData._captIds.size() ? ResourceMgr::GetCapt(resData._captIds[k]) : std::string());
    if (engine::Button* button = _btn.Get()) button->SetInteractable(false);
    return resData._captIds.size() >= _labels.size();
}

void TutorialPopupPageUiData::ActivateTouch() const {
    if (engine::Button* button = _btn.Get()) button->SetInteractable(true);
}

}  // namespace og

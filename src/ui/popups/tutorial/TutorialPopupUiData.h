#pragma once
// The tutorial overlay's layouts as the popup sees them: each layout is a set of pages, and
// a step shows one page of one layout.

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

namespace og {

namespace Res {
class Tutorial;
}

struct TutorialPopupPageUiData {
    engine::Ref<engine::SceneObject> _pageUi;
    std::vector<engine::Ref<engine::Label>> _labels;
    engine::Ref<engine::Button> _btn;  // null on pages the player cannot end by hand

    // Label k shows the caption of the step's k-th id, and the button waits to be enabled.
    // Returns false when the step names fewer ids than the page has labels (those stay empty).
    bool RefreshUi(const Res::Tutorial& resData) const;
    // Lets the player press the button, when the page has one.
    void ActivateTouch() const;
};

struct TutorialPopupUiData {
    engine::Ref<engine::SceneObject> _mainUi;
    std::vector<TutorialPopupPageUiData> _pageUis;
};

}  // namespace og

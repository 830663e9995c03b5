#include "ui/pages/MainPanelUi.h"

namespace og {

void MainPanelUi::OpenUi() {
    engine::SceneObject& go = pageObject();
    if (go.activeSelf() && _opened) return;
    RegisterEventListener();
    go.SetActive(true);
    Refresh();
    _opened = true;
}

void MainPanelUi::CloseUi(GamePageType /*activeMenu*/) {
    engine::SceneObject& go = pageObject();
    if (!go.activeSelf() && !_opened) return;
    UnregisterEventListener();
    go.SetActive(false);
    _opened = false;
}

}  // namespace og

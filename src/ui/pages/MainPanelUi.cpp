/*
 * Opens and closes a page by pairing its event subscription with its object's visibility; a
 * repeated call does nothing only when the object's active state and the opened flag both say so
 * already.
 */
#include "ui/pages/MainPanelUi.h"

#include "ui/ManagerContext.h"
#include "ui/pages/GameUiCtrl.h"

namespace og {

const PlayContext& MainPanelUi::context() const { return _owner ? _owner->context() : ManagerContext(); }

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

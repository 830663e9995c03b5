/*
 * Registers each page with the controller under its type, where GetPage looks it up. This has to
 * happen before the controller's Start, which initialises and closes the pages it finds.
 */
#include "ui/pages/GamePages.h"

#include "ui/hud/BattleMsgUi.h"
#include "ui/pages/CollectionStageUi.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/LobbyUi.h"
#include "ui/pages/StageUi.h"

namespace og {

void BuildGamePages(engine::Runtime& rt, engine::SceneObject& root, GameUiCtrl& ctrl) {
    ctrl.AddPage(GamePageType::Lobby, LobbyUi::Build(rt, root));
    ctrl.AddPage(GamePageType::Stage, StageUi::Build(rt, root));
    ctrl.AddPage(GamePageType::CollectionStage, CollectionStageUi::Build(rt, root));
    ctrl.SetBattleMsgUi(BattleMsgUi::Build(rt, root));
}

}  // namespace og

/*
 * Builds the lobby, stage and collection pages under one root and registers each with the
 * controller by its type; the battle message UI has its own setter because it is not a page.
 */
#include "ui/GamePages.h"

#include "ui/BattleMsgUi.h"
#include "ui/CollectionStageUi.h"
#include "ui/GameUiCtrl.h"
#include "ui/LobbyUi.h"
#include "ui/StageUi.h"

namespace og {

void BuildGamePages(engine::Runtime& rt, engine::SceneObject& root, GameUiCtrl& ctrl) {
    ctrl.AddPage(GamePageType::Lobby, LobbyUi::Build(rt, root));
    ctrl.AddPage(GamePageType::Stage, StageUi::Build(rt, root));
    ctrl.AddPage(GamePageType::CollectionStage, CollectionStageUi::Build(rt, root));
    ctrl.SetBattleMsgUi(BattleMsgUi::Build(rt, root));
}

}  // namespace og

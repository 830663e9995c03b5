#include "gameplay/TransToPlayState.h"

#include "core/GameScene.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/PlayUtil.h"

namespace og {

OG_REGISTER_CLASS(TransToPlayState);

void TransToPlayState::Init(GameStates stateIdx, GameStateMgr& mgr, GameScene& gameScene) {
    GameStateMachine::Init(stateIdx, mgr, gameScene);
    _camCtrl = gameScene.playField.camCtrl;
}

void TransToPlayState::Enter() {
    CameraCtrl* cam = _camCtrl.Get();
    if (!cam) return;
    GameStateMgr* mgr = _mgr;
    cam->ChangeCamState(GameModeCamModule::kPlay, [mgr] { mgr->SetState(GameStates::Playing); });
}

void TransToPlayState::Exit() { PlayUtil::Post(EventMsg(GameEventType::ActivatePauseBt)); }

}  // namespace og

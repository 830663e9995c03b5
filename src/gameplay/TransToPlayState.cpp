#include "gameplay/TransToPlayState.h"

#include "gameplay/CameraCtrl.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"

namespace og {

OG_REGISTER_CLASS(TransToPlayState);

void TransToPlayState::Enter() {
    // The camera's move into play is the stage's loading screen.
    _context->LoadSoundClips();
    CameraCtrl* cam = _field.camCtrl.Get();
    if (!cam) return;
    GameStateMgr* mgr = _mgr;
    cam->ChangeCamState(GameModeCamModule::kPlay, [mgr] { mgr->SetState(GameStates::Playing); });
}

void TransToPlayState::Exit() { _context->Post(EventMsg(GameEventType::ActivatePauseBt)); }

}  // namespace og

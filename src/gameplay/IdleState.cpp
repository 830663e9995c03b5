/*
 * Sets the scene up for the lobby on entry: lobby camera, canvas hidden, planet and ship holder
 * shown and reset. On exit it copies the dead zone from the saved settings to the joystick. Scene
 * objects that are gone are skipped, as are absent records.
 */
#include "gameplay/IdleState.h"

#include "engine/core/SceneObject.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/GameScene.h"
#include "gameplay/Planet.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"
#include "state/GameInfo.h"

namespace og {

OG_REGISTER_CLASS(IdleState);

void IdleState::Enter() {
    if (CameraCtrl* cam = _field.camCtrl.Get()) cam->ChangeCamState(GameModeCamModule::kLobby, nullptr);
    if (engine::SceneObject* canvas = _field.canvas.Get()) canvas->SetActive(false);
    if (Planet* planet = _field.planet.Get()) planet->gameObject().SetActive(true);
    if (Satellite* satellite = _field.satellite.Get()) {
        satellite->SetSpriteShown(true);
        satellite->Resett();
    }
}

void IdleState::Exit() {
    const GameInfo* info = _context->records;
    if (ShipJoystick* joystick = _field.joystick.Get(); joystick && info)
        joystick->SetDeadZone(info->etcInfo().DeadZone());
}

}  // namespace og

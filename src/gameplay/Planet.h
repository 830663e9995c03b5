#pragma once
// The planet at the world origin. It keeps no hit points of its own (the battle record does);
// it applies hits and heals, flashes, shakes the camera, explodes on a fatal hit, and carries
// the turret and the one-hit shield that pickups switch on.

#include "base/EventMsg.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace og {

class CameraCtrl;
class PlanetShield;

class Planet final : public engine::Component {
public:
    static constexpr const char* kTag = "Planet";

    // Listens for UpdateSpriteShipAndPlanet and shows the equipped planet; once per scene.
    void Init();
    void Uninit();
    // ActivateItem and TakeDamageToPlanet, while Playing is current.
    void RegisterEventInBattle();
    void UnregisterEventInBattle();
    void DeactivateSubObject();
    void UpdateSp();
    // dmg above 0 hits, 0 or below heals.
    void TakeDamage(int dmg);
    void ActivateShield();
    void SetTurret();
    void HandleEventType(const EventMsg& evtMsg);

    // Settings of the scene.
    const PlayContext* context = &PlayContext::None();
    CameraCtrl* _camCtrl = nullptr;  // shaken by hits
    engine::Color _damagedColor{1.0f, 0.35f, 0.35f, 1.0f};
    engine::Color _recoveryColor{0.4f, 1.0f, 0.5f, 1.0f};
    engine::SpriteRenderer* sr = nullptr;
    PlanetShield* _shield = nullptr;
    engine::SceneObject* _turret = nullptr;
    std::string _atlas;  // the atlas its sprites come from

private:
    engine::Routine Flash(engine::Color color);
};

}  // namespace og

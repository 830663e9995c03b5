#pragma once
// The game scene's main camera: framings in physics steps, and a short shake of the view.

#include <utility>

#include "base/Callbacks.h"
#include "engine/core/Component.h"
#include "gameplay/GameModeCamModule.h"

namespace engine {
class Camera;
}

namespace og {

class CameraCtrl final : public engine::Component {
public:
    // Moves to framing 1 (lobby) or 2 (play); `cb` runs once on arrival.
    void ChangeCamState(int camState, VoidCallback cb) { _gameModeCamModule.ChangeCamState(camState, std::move(cb)); }
    // Shakes for `duration` seconds by up to `amount` world units, approaching each random
    // point at `intensity` (fraction per second); ignored while a shake runs.
    void Shake(float duration, float amount, float intensity);

    bool shaking() const { return _shakingCam; }
    engine::Camera* cam = nullptr;
    GameModeCamModule& module() { return _gameModeCamModule; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    // A shake cut short by the camera going away leaves no shake marked as running.
    void OnDisable() override { _shakingCam = false; }

private:
    engine::Routine ShakeCam(float duration, float amount, float intensity);

    GameModeCamModule _gameModeCamModule;
    bool _shakingCam = false;
};

}  // namespace og

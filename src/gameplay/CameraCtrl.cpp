/*
 * Passes framing moves to GameModeCamModule in physics steps and runs the shake as a coroutine in
 * rendered frames. Both write the same transform, and a shake that runs to its end restores the
 * local position it started from.
 */
#include "gameplay/CameraCtrl.h"

#include <algorithm>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace og {

namespace {
constexpr float kShakeArriveDistance = 0.02f;
}

void CameraCtrl::Awake() {
    cam = gameObject().GetComponent<engine::Camera>();
    if (cam) _gameModeCamModule.Init(*cam, transform());
}

void CameraCtrl::FixedUpdate() { _gameModeCamModule.FixedStep(engine::Time::fixedDeltaTime()); }

void CameraCtrl::Shake(float duration, float amount, float intensity) {
    // A second shake would take the displaced position as its origin and leave the camera off its
    // place.
    if (_shakingCam) return;
    StartRoutine(ShakeCam(duration, amount, intensity));
}

engine::Routine CameraCtrl::ShakeCam(float duration, float amount, float intensity) {
    float t = duration;
    const engine::Vec3 origin = transform().localPosition();
    std::optional<engine::Vec3> target;
    _shakingCam = true;
    while (t > 0.0f) {
        if (!target) target = origin + runtime().random().InsideUnitSphere() * amount;
        const float dt = engine::Time::deltaTime();
        const engine::Vec3 pos = transform().localPosition();
        // The cap prevents overshoot: intensity 30 at a dt of 0.05 gives 1.5, cut to 1, which
        // lands on the target.
        transform().SetLocalPosition(pos + (*target - pos) * std::min(intensity * dt, 1.0f));
        if (engine::Vec3::Distance(transform().localPosition(), *target) < kShakeArriveDistance) target.reset();
        t -= dt;
        co_await engine::NextFrame{};
    }
    transform().SetLocalPosition(origin);
    _shakingCam = false;
}

}  // namespace og

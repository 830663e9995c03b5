/*
 * Moves the camera's position and orthographic size toward the chosen framing, closing a fraction
 * of the remaining gap in each physics step. Init must supply the camera and transform first;
 * until then steps do nothing. Once both values have arrived the module rests.
 */
#include "gameplay/GameModeCamModule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace og {

namespace {
constexpr float kArriveDistance = 0.01f;
}

void GameModeCamModule::Init(engine::Camera& cam, engine::Transform& tf) {
    _cam = &cam;
    _tf = &tf;
}

void GameModeCamModule::ChangeCamState(int camState, VoidCallback cb) {
    _camState = camState;
    _cb = std::move(cb);
}

void GameModeCamModule::CallCb() {
    // Moved out first: the callback may change the framing again.
    VoidCallback cb = std::exchange(_cb, nullptr);
    if (cb) cb();
}

void GameModeCamModule::FixedStep(float dt) {
    if (_camState == kRest || !_cam || !_tf) return;
    const engine::Vec3 targetPos = _camState == kLobby ? _pos1 : _pos2;
    const float targetSize = _camState == kLobby ? _size1 : _size2;
    // Capped at 1 so that a long step lands on the target; speed 2 at a dt of 0.02 closes 4
    // percent of the gap.
    const float t = std::min(dt * _speed, 1.0f);

    const engine::Vec3 pos = _tf->position();
    _tf->SetPosition(pos + (targetPos - pos) * t);
    const float size = _cam->orthographicSize();
    _cam->SetOrthographicSize(size + (targetSize - size) * t);

    bool posArrived = false;
    if (engine::Vec3::Distance(_tf->position(), targetPos) < kArriveDistance) {
        _tf->SetPosition(targetPos);
        posArrived = true;
        CallCb();
    }
    if (std::fabs(_cam->orthographicSize() - targetSize) < kArriveDistance) {
        _cam->SetOrthographicSize(targetSize);
        // Position and size may arrive in different steps. CallCb empties _cb, so the first
        // arrival runs the callback and the other finds none.
        CallCb();
        if (posArrived) _camState = kRest;
    }
}

}  // namespace og

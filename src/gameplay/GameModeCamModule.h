#pragma once
// Moves the camera between its two framings, the lobby's (1) and the play field's (2),
// one physics step at a time, and runs a callback once on arrival.

#include "base/Callbacks.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace og {

class GameModeCamModule {
public:
    static constexpr int kRest = 0;
    static constexpr int kLobby = 1;
    static constexpr int kPlay = 2;

    void Init(engine::Camera& cam, engine::Transform& tf);
    // Only records the target and the callback; the camera moves from the next step on.
    void ChangeCamState(int camState, VoidCallback cb);
    // One physics step of `dt` seconds.
    void FixedStep(float dt);
    int camState() const { return _camState; }

    // Settings: how fast the framing is approached (fraction per second) and both framings.
    float _speed = 2.0f;
    engine::Vec3 _pos1;
    float _size1 = 5.0f;
    engine::Vec3 _pos2;
    float _size2 = 5.0f;

private:
    void CallCb();

    int _camState = kRest;
    engine::Camera* _cam = nullptr;
    engine::Transform* _tf = nullptr;
    VoidCallback _cb;
};

}  // namespace og

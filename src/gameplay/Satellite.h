#pragma once
// The ship's holder at the planet's centre. The ship sits on its up axis; turning the holder
// moves the ship between eight positions. On each joystick release the ship jumps to the
// position in the drag's direction and fires outward (three shots under speed-fire).

#include <string>

#include "base/EventMsg.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace og {

class ShipJoystick;

class Satellite final : public engine::Component {
public:
    static constexpr float kSpeedFireSeconds = 5.0f;
    static constexpr float kStepDegrees = 45.0f;

    // Listens on the bus, subscribes to the joystick's release and reads the ship's
    // performance; once per scene.
    void Init(ShipJoystick* joystick);
    void Uninit();
    // Back at the top with the equipped ship's look and speed-fire off.
    void Resett();
    void RotateRocketNew();
    void Shoot();
    void PowerUp();
    void HandleEventType(const EventMsg& evtMsg);
    void SetSpriteShown(bool shown);
    // The tutorial holds the ship still during some of its steps; while held, a release
    // neither turns nor fires.
    void SetHeldByTutorial(bool held) { _heldByTutorial = held; }
    bool heldByTutorial() const { return _heldByTutorial; }

    // The holder's rotation for a drag direction, in degrees (0 the top, counter-clockwise),
    // on one of the eight positions; halves go to the even step.
    static float StepRotation(engine::Vec2 direction);

    bool powerUp() const { return _powerUp; }
    float bulletSpeed() const { return _bulletSpeed; }

    // Settings of the scene.
    const PlayContext* context = &PlayContext::None();
    std::string _shipPerformanceId = "ship";
    engine::Transform* _sprite = nullptr;
    engine::SpriteRenderer* _spriteRender = nullptr;
    std::string _atlas;

private:
    engine::Routine SpeedFireTimer();

    float _moveSpeed = 0.0f;
    float _attackRate = 0.0f;
    float _bulletSpeed = 0.0f;
    float _bulletSpread = 0.0f;
    bool _powerUp = false;
    bool _heldByTutorial = false;
    engine::Ref<ShipJoystick> _joystick;  // on the play canvas, not below the ship
};

}  // namespace og

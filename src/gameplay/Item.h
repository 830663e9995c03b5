#pragma once
// A pickup near the planet: each bullet hit swells it, the last one applies its effect
// through the bus; one left alone past its lifetime shrinks away.

#include <cstdint>

#include "base/EventMsg.h"
#include "base/PickupType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "gameplay/PlayContext.h"

namespace engine {
class SpriteRenderer;
}

namespace og {

class Item final : public engine::Component {
public:
    static constexpr float kGrowStep = 0.2f;
    static constexpr float kShrinkSpeed = 0.5f;  // scale lost per second
    static constexpr float kFlashSeconds = 0.05f;

    // Hit points, lifetime, scale and colour from the start; called once placed and shown.
    void Reset();
    void TakeDamage(int dmg);
    void ApplyPickup();
    void HandleEventType(const EventMsg& evtMsg);

    int hp() const { return _hp; }
    bool shrinking() const { return _shrinking; }

    // Settings of the template.
    const PlayContext* context = &PlayContext::None();
    int32_t health = 3;
    engine::SpriteRenderer* sr = nullptr;
    PickupType type = PickupType::Turret;
    float timeAlive = 6.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override { _quit = true; }

private:
    engine::Routine Shrink();
    void BackToPool();

    int32_t _hp = 0;
    float _timer = 0.0f;
    engine::Vec3 _defaultScale = engine::Vec3::One();
    engine::Color _defaultColour;
    bool _shrinking = false;
    bool _quit = false;
};

}  // namespace og

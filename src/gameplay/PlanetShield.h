#pragma once
// The planet's one-hit shield: it absorbs the first hostile unit it meets, then vanishes.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace og {

class PlanetShield final : public engine::Component {
public:
    static constexpr float kFlashSeconds = 0.05f;

    engine::SpriteRenderer* sr = nullptr;  // its resting tint must not be white
    engine::Collider2D* _col = nullptr;

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Flash();
};

}  // namespace og

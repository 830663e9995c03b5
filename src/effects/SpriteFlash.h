#pragma once
// A hit flash: the sprite turns white for a moment, then takes its colour back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace og {

class SpriteFlash final : public engine::Component {
public:
    // White for `time` seconds; `color` is not used (the flash is always white). Ignored
    // while `_parent` is set and inactive, and on a sprite that is white already.
    void StartFlash(engine::Color color, float time);

    // Turns `sprite` white for `seconds`, then back to the colour it had; a white sprite is
    // left alone. Run it as a routine of the component that owns the sprite.
    static engine::Routine WhiteFlash(engine::SpriteRenderer* sprite, float seconds);

    engine::SpriteRenderer* _sprite = nullptr;
    engine::SceneObject* _parent = nullptr;

protected:
    void Awake() override;
    // A pooled object comes back unflashed.
    void OnEnable() override;

private:
    engine::Color _defaultColor;
};

}  // namespace og

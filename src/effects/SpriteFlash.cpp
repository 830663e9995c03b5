/*
 * Flashes a sprite through a timed routine, while the colour stored in Awake is put back on every
 * enable, which also undoes a flash cut short.
 */
#include "effects/SpriteFlash.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace og {

void SpriteFlash::Awake() {
    if (_sprite) _defaultColor = _sprite->color();
}

void SpriteFlash::OnEnable() {
    if (_sprite) _sprite->SetColor(_defaultColor);
}

void SpriteFlash::StartFlash(engine::Color /*color*/, float time) {
    if (_parent && !_parent->activeInHierarchy()) return;
    if (isActiveAndEnabled()) StartRoutine(WhiteFlash(_sprite, time));
}

engine::Routine SpriteFlash::WhiteFlash(engine::SpriteRenderer* sprite, float seconds) {
    // A second flash during the first stops here; otherwise it would record white as the colour to
    // return to.
    if (!sprite || sprite->color() == engine::Color::White()) co_return;
    const engine::Color rest = sprite->color();
    sprite->SetColor(engine::Color::White());
    co_await engine::WaitSeconds{seconds};
    sprite->SetColor(rest);
}

}  // namespace og

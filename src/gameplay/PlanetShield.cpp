/*
 * Kills the first hostile unit that touches the shield, then flashes and hides the shield's
 * object; showing it again rearms it.
 */
#include "gameplay/PlanetShield.h"

#include "effects/SpriteFlash.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Enemy.h"

namespace og {

void PlanetShield::OnEnable() {
    // The hit that used the shield up left the collider off.
    if (_col && !_col->enabled()) _col->SetEnabled(true);
}

void PlanetShield::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(Enemy::kTag)) return;
    Enemy* enemy = other.gameObject().GetComponent<Enemy>();
    if (!enemy || !enemy->IsEnemy()) return;
    enemy->Die("");
    // Off before the flash, so no second unit is absorbed meanwhile.
    if (_col) _col->SetEnabled(false);
    StartRoutine(Flash());
}

engine::Routine PlanetShield::Flash() {
    // A white shield cannot flash; it then stays shown with its collider off.
    if (!sr || sr->color() == engine::Color::White()) co_return;
    co_await SpriteFlash::WhiteFlash(sr, kFlashSeconds);
    gameObject().SetActive(false);
}

}  // namespace og

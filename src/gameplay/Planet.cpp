/*
 * Turns bus events and direct calls into what happens to the planet: damage and heals, a new
 * sprite, the turret and the shield. Hit points live in the player's battle record, so a hit reads
 * them there, decides whether it is fatal, starts the effects and then writes the damage back. The
 * sprite listener lasts from Init to Uninit, while the damage and pickup listeners are switched
 * separately for battle.
 */
#include "gameplay/Planet.h"

#include <nlohmann/json.hpp>

#include "base/EventHandleDelegate.h"
#include "data/PlanetLoader.h"
#include "data/TableLookup.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trace/Trace.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/ContentsUtil.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/PlanetShield.h"
#include "gameplay/PlayTables.h"
#include "state/GameInfo.h"

namespace og {

namespace {
constexpr float kFlashStep = 0.01f;  // seconds between flash colours
constexpr float kHitShake = 0.25f;   // world units
constexpr float kDeathShake = 0.6f;  // for a planet of scale 1

// Registering and unregistering build their delegate here from the same method and planet, so that
// the second call names the listener the first one added.
void Listen(std::initializer_list<GameEventType> types, Planet* planet, bool on) {
    planet->context->Listen(EventHandleDelegate::Bind<&Planet::HandleEventType>(planet), types, on);
}
}  // namespace

void Planet::Init() {
    Listen({GameEventType::UpdateSpriteShipAndPlanet}, this, true);
    UpdateSp();
}

void Planet::Uninit() { Listen({GameEventType::UpdateSpriteShipAndPlanet}, this, false); }

void Planet::RegisterEventInBattle() {
    Listen({GameEventType::ActivateItem, GameEventType::TakeDamageToPlanet}, this, true);
}

void Planet::UnregisterEventInBattle() {
    Listen({GameEventType::ActivateItem, GameEventType::TakeDamageToPlanet}, this, false);
}

void Planet::DeactivateSubObject() {
    if (_turret) _turret->SetActive(false);
    if (_shield) _shield->gameObject().SetActive(false);
}

// A missing record or a table that cannot be read leaves the present sprite, and a sprite that
// already has the right name is not set again.
void Planet::UpdateSp() {
    const GameInfo* info = context->records;
    if (!info || !context->tables || !sr) return;
    const auto record =
        Res::TryTable([&] { return context->tables->FindPlanet(info->accountInfo().Planet()); }).value_or(nullptr);
    if (record && sr->spriteName() != record->_spName) sr->SetSprite(_atlas, record->_spName);
}

void Planet::TakeDamage(int dmg) {
    GameInfo* info = context->records;
    if (!info) return;
    BattleInfo& battle = info->battleInfo();
    // Heals share the record's method with hits and are told apart by sign: -3 is traced as a heal
    // of 3. They skip the test for death and the camera shake.
    if (dmg <= 0) {
        battle.TakeDamage(dmg);
        if (isActiveAndEnabled()) StartRoutine(Flash(_recoveryColor));
        if (engine::Trace::enabled())
            engine::Trace::Emit("planet", {{"event", "heal"}, {"amount", -dmg}, {"hp", battle.PlanetHp()}});
        return;
    }
    // Worked out before the record changes: with 3 hit points left, a hit of 3 leaves 0 and is
    // fatal, one of 2 is not.
    const bool fatal = battle.PlanetHp() - dmg <= 0;
    if (fatal) {
        context->PlaySound("explosion_p");
        if (GameStateMgr* states = context->states) states->SetState(GameStates::Death);
        const engine::Vec3 pos = transform().position();
        ContentsUtil::PlayShockWave(context->records, pos, 1.0f, 1.0f, 0.125f);
        ContentsUtil::PlayShockWave(context->records, pos, 1.0f, 3.0f, 0.125f);
        context->SpawnEffect("ExplosionParticle", pos);
        // Debris as big as the planet is, with a white flash over the whole picture.
        context->SpawnEffect("PlanetDebris", pos, transform().localScale().x);
    } else if (isActiveAndEnabled()) {
        StartRoutine(Flash(_damagedColor));
    }
    // Booked for both outcomes, and only after the fatal test, which needs the old hit points.
    battle.TakeDamage(dmg);
    if (engine::Trace::enabled())
        engine::Trace::Emit("planet", {{"event", "hit"}, {"amount", dmg}, {"hp", battle.PlanetHp()}});
    // The planet's fall shakes the view as hard as the planet is big.
    const float shake = fatal ? kDeathShake * transform().localScale().x : kHitShake;
    if (_camCtrl) _camCtrl->Shake(0.1f, shake, 30.0f);
}

// Blinks twice: colour, white, colour, white, with one step between each, so about 0.03 s in all.
// The last white needs no wait after it.
engine::Routine Planet::Flash(engine::Color color) {
    for (int i = 0; i < 2; ++i) {
        if (sr) sr->SetColor(color);
        co_await engine::WaitSeconds{kFlashStep};
        if (sr) sr->SetColor(engine::Color::White());
        if (i == 0) co_await engine::WaitSeconds{kFlashStep};
    }
}

void Planet::ActivateShield() {
    if (_shield) _shield->gameObject().SetActive(true);
}

void Planet::SetTurret() {
    if (!_turret) return;
    _turret->SetActive(true);
    // A turret left turned by earlier use starts again at zero rotation.
    _turret->transform().SetEulerAngles(engine::Vec3::Zero());
}

void Planet::HandleEventType(const EventMsg& evtMsg) {
    switch (evtMsg._evtType) {
        case GameEventType::TakeDamageToPlanet:
            TakeDamage(evtMsg.GetInt("damage"));
            break;
        case GameEventType::UpdateSpriteShipAndPlanet:
            UpdateSp();
            break;
        case GameEventType::ActivateItem:
            if (evtMsg.GetPickupType("type") == PickupType::Turret)
                SetTurret();
            else if (evtMsg.GetPickupType("type") == PickupType::PlanetShield)
                ActivateShield();
            break;
        default:
            break;
    }
}

}  // namespace og

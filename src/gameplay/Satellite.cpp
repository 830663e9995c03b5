/*
 * Turns the ship's holder and fires its bullets. Init has to run first: it joins the bus, hooks
 * the joystick's release and loads the speeds Shoot reads. A release runs RotateRocketNew, which
 * snaps the holder to a step and then shoots; bus events run Resett or PowerUp. The _powerUp flag
 * links these paths: PowerUp sets it, Shoot reads it, and the timer routine or Resett clears it.
 */
#include "gameplay/Satellite.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "base/EventHandleDelegate.h"
#include "data/ShipLoader.h"
#include "data/ShipPerformanceLoader.h"
#include "data/TableLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "gameplay/Bullet.h"
#include "gameplay/PlayTables.h"
#include "gameplay/ShipJoystick.h"
#include "state/GameInfo.h"

namespace og {

namespace {
// Joining and leaving share one event list, so Uninit drops just what Init added.
void Listen(Satellite* satellite, bool on) {
    satellite->context->Listen(EventHandleDelegate::Bind<&Satellite::HandleEventType>(satellite),
                               {GameEventType::ActivateItem, GameEventType::UpdateSpriteShipAndPlanet}, on);
}
}  // namespace

void Satellite::Init(ShipJoystick* joystick) {
    Listen(this, true);
    _joystick = joystick;
    // The listener tests its Ref before use, since the joystick is a separate object that can
    // still call it after this one is gone.
    if (_joystick)
        _joystick->SetOnDragEnd([self = engine::Ref<Satellite>(this)] {
            if (self) self->RotateRocketNew();
        });
    const auto record =
        context->tables
            ? Res::TryTable([&] { return context->tables->FindShipPerformance(_shipPerformanceId); }).value_or(nullptr)
            : nullptr;
    // Without a record the speeds keep their values, zero on a first Init; the listeners above are
    // in place either way.
    if (!record) {
        engine::Log::Error("No ship-performance record " + _shipPerformanceId);
        return;
    }
    _moveSpeed = record->_moveSpd;
    _attackRate = record->_attackRate;
    _bulletSpeed = record->_bulletSpd;
    _bulletSpread = record->_bulletSpread;
}

void Satellite::Uninit() { Listen(this, false); }

void Satellite::SetSpriteShown(bool shown) {
    if (_sprite) _sprite->gameObject().SetActive(shown);
}

void Satellite::Resett() {
    transform().SetEulerAngles(engine::Vec3::Zero());
    _powerUp = false;
    const GameInfo* info = context->records;
    if (!info || !_spriteRender || !context->tables) return;
    const auto record =
        Res::TryTable([&] { return context->tables->FindShip(info->accountInfo().Ship()); }).value_or(nullptr);
    // Rotation and speed-fire are already reset here, so a failed lookup costs only the change of
    // look.
    if (!record) return;
    if (_spriteRender->spriteName() != record->_spName) _spriteRender->SetSprite(_atlas, record->_spName);
    if (_spriteRender->color() != record->_color) _spriteRender->SetColor(record->_color);
}

float Satellite::StepRotation(engine::Vec2 direction) {
    // atan2 counts from the right, so 90 is taken off to put zero at the top. A drag to (1, 1)
    // gives 45 - 90 = -45, one step clockwise; (-1, 0) gives 180 - 90 = 90.
    const float angle = std::atan2(direction.y, direction.x) * engine::kRad2Deg - 90.0f;
    return std::nearbyint(angle / kStepDegrees) * kStepDegrees;  // default rounding: halves to even
}

void Satellite::RotateRocketNew() {
    // A restart leaves the tutorial round without the tutorial letting go first.
    const GameInfo* info = context->records;
    if (_heldByTutorial && info && info->IsTutorial) return;
    const engine::Vec2 d = _joystick ? _joystick->direction() : engine::Vec2{};
    // A zero direction keeps the present heading, and the shot still goes out.
    if (d != engine::Vec2{}) transform().SetEulerAngles({0.0f, 0.0f, StepRotation(d)});
    Shoot();
}

void Satellite::Shoot() {
    context->PlaySound("weapon");
    if (!_sprite) return;
    // Outward is measured from the world origin, so this relies on the planet's centre lying
    // there.
    const engine::Vec2 out = _sprite->position().Normalized().XY();
    Bullet::Fire(*context, _sprite->position(), transform().rotation(), out * _bulletSpeed);
    // remainder brings the angle into -180..180, so 270 is traced as -90.
    if (engine::Trace::enabled())
        engine::Trace::Emit("shot", {{"by", "ship"},
                                     {"angle", std::lround(std::remainder(transform().eulerAngles().z, 360.0f))},
                                     {"bullets", _powerUp ? 3 : 1}});
    if (!_powerUp) return;
    engine::Random& random = runtime().random();
    const engine::Vec2 right = (transform().rotation() * engine::Vec3{1, 0, 0}).XY();
    // i takes -1 and 1, one extra bullet for each side: sideways speed is 2 either way, give or
    // take the spread. Speed is drawn before side; swapping the draws would change a seeded game.
    for (int i = -1; i <= 1; i += 2) {
        const float speed = _bulletSpeed * random.Range(1.0f, 1.1f);
        const float side = random.Range(-_bulletSpread, _bulletSpread) + 2.0f * static_cast<float>(i);
        Bullet::Fire(*context, _sprite->position(), transform().rotation(), out * speed + right * side);
    }
}

void Satellite::PowerUp() {
    _powerUp = true;
    StartRoutine(SpeedFireTimer());
}

engine::Routine Satellite::SpeedFireTimer() {
    co_await engine::WaitSeconds{kSpeedFireSeconds};
    _powerUp = false;
}

void Satellite::HandleEventType(const EventMsg& evtMsg) {
    if (evtMsg._evtType == GameEventType::UpdateSpriteShipAndPlanet)
        Resett();
    else if (evtMsg._evtType == GameEventType::ActivateItem && evtMsg.GetPickupType("type") == PickupType::SpeedFire)
        PowerUp();
}

}  // namespace og

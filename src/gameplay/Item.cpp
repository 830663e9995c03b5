/*
 * Runs a pickup from placement to its return to the pool. Reset starts a life, after which one of
 * three things ends it: enough damage posts the effect, the lifetime runs out and Shrink plays, or
 * a PoolObject event sweeps it away. All three finish in BackToPool.
 */
#include "gameplay/Item.h"

#include <nlohmann/json.hpp>

#include "base/EventHandleDelegate.h"
#include "effects/SpriteFlash.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trace/Trace.h"
#include "gameplay/ObjectPool.h"

namespace og {

void Item::Awake() {
    if (sr) _defaultColour = sr->color();
}

void Item::OnEnable() {
    context->Listen(EventHandleDelegate::Bind<&Item::HandleEventType>(this), {GameEventType::PoolObject}, true);
}

void Item::OnDisable() {
    _shrinking = false;  // the routine stopped with the object
    // While the application quits, the context is left alone.
    if (_quit) return;
    context->Listen(EventHandleDelegate::Bind<&Item::HandleEventType>(this), {GameEventType::PoolObject}, false);
}

void Item::Reset() {
    _hp = health;
    _timer = timeAlive;
    // Whatever scale the item has now becomes its normal one, so placement must set the scale
    // before Reset.
    _defaultScale = transform().localScale();
    if (sr) sr->SetColor(_defaultColour);
}

void Item::Update() {
    // The lifetime counts down only in the Playing state, so a pause does not use it up.
    if (!context->IsCurrState(GameStates::Playing)) return;
    _timer -= engine::Time::deltaTime();
    // One shrink when the lifetime runs out; starting one every frame would stack them.
    if (_timer <= 0.0f && !_shrinking) {
        _shrinking = true;
        engine::Trace::Emit("pickup", {{"type", ToString(type)}, {"event", "expired"}});
        StartRoutine(Shrink());
    }
}

engine::Routine Item::Shrink() {
    while (transform().localScale().x > 0.0f) {
        const engine::Vec3 scale = transform().localScale();
        const float len = scale.Length();
        const float step = kShrinkSpeed * engine::Time::deltaTime();
        // The step is taken off the vector's length, which keeps the proportions: a scale of (1,
        // 1, 1) has length 1.73 and takes about 3.5 seconds at 0.5 per second. The last step is
        // clamped to zero so that the scale cannot turn negative.
        transform().SetLocalScale(step >= len ? engine::Vec3::Zero() : scale - scale.Normalized() * step);
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(_defaultScale);
    BackToPool();
}

void Item::TakeDamage(int dmg) {
    // With 3 hit points and hits of 1, two hits leave 1 and swell the item by 0.4 in x and y; the
    // third applies the pickup.
    if (_hp - dmg <= 0) {
        ApplyPickup();
        return;
    }
    _hp -= dmg;
    transform().SetLocalScale(transform().localScale() + engine::Vec3{kGrowStep, kGrowStep, 0.0f});
    StartRoutine(SpriteFlash::WhiteFlash(sr, kFlashSeconds));
}

void Item::ApplyPickup() {
    context->Post(EventMsg(GameEventType::ActivateItem, {{"type", type}}));
    context->PlaySound("item");
    if (engine::Trace::enabled()) engine::Trace::Emit("pickup", {{"type", ToString(type)}});
    transform().SetLocalScale(_defaultScale);
    BackToPool();
}

void Item::BackToPool() {
    // A hidden item has already been returned; releasing it again would put it on the free list
    // twice.
    if (!gameObject().activeSelf()) return;
    ObjectPool::Release(context->pool.Get(), gameObject());
}

void Item::HandleEventType(const EventMsg& evtMsg) {
    if (evtMsg._evtType != GameEventType::PoolObject || !gameObject().activeSelf()) return;
    engine::Trace::Emit("pickup", {{"type", ToString(type)}, {"event", "swept"}});
    BackToPool();
}

}  // namespace og

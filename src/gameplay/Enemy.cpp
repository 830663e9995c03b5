/*
 * Runs a pooled unit from being shown to being released. Enabling it subscribes to the recall and
 * bomb events and loads health, damage, speed and type from its record; Update flies it toward the
 * world origin and turns it that way. Bullets, contact with the planet and the bomb lead to Die,
 * which plays the effects, may spawn children and gives the unit back to the pool. Disabling it
 * ends the subscription, except while the application quits.
 */
#include "gameplay/Enemy.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>

#include "base/EventHandleDelegate.h"
#include "data/EnemyLoader.h"
#include "effects/SpriteFlash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "gameplay/Bullet.h"
#include "gameplay/ContentsUtil.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/Planet.h"
#include "gameplay/PlayTables.h"
#include "state/GameInfo.h"

namespace og {

namespace {
// What a shown unit hears: its pool's recall and the bomb.
constexpr std::initializer_list<GameEventType> kShownListensTo = {GameEventType::PoolObject, GameEventType::UseBomb};
}  // namespace

void Enemy::Awake() {
    // Kept so that OnEnable can give a reused unit its own colour back, whatever its last life
    // left on the sprite.
    if (sr) _defaultColour = sr->color();
}

void Enemy::ReserveListening() const { context->ReserveListeners(kShownListensTo); }

void Enemy::OnEnable() {
    context->Listen(EventHandleDelegate::Bind<&Enemy::HandleEventType>(this), kShownListensTo, true);
    const auto record = context->tables ? context->tables->FindEnemy(_enemyId) : nullptr;
    if (!record) {
        engine::Log::Error("No enemy record " + _enemyId);
    } else {
        _health = record->_hp;
        _damage = record->_damage;
        _moveSpeed = record->_speed;
        _type = static_cast<EnemyType>(record->_type);
        _isEnemy = record->_enemy;
    }
    _stunned = false;
    if (_type == EnemyType::Shield) RollShieldPart();
    if (sr) sr->SetColor(_defaultColour);
}

void Enemy::RollShieldPart() {
    engine::Transform* part = transform().Find(kShieldPartName);
    if (!part) return;
    const int roll = runtime().random().Range(1, 5);
    // A part hidden in an earlier life comes back for the rolls that place it.
    if (roll == 1 || roll == 2) {
        part->SetLocalEulerAngles({0.0f, 0.0f, roll == 1 ? 89.0f : -180.0f});
        part->gameObject().SetActive(true);
    } else {
        part->gameObject().SetActive(false);
    }
}

void Enemy::OnDisable() {
    if (!_quit) context->Listen(EventHandleDelegate::Bind<&Enemy::HandleEventType>(this), kShownListensTo, false);
}

void Enemy::Update() {
    if (!_stunned && context->IsCurrState(GameStates::Playing)) {
        const GameInfo* info = context->records;
        const float common = info ? info->battleInfo().EnemyCommonSpeed() : 0.0f;
        const engine::Vec3 pos = transform().position();
        const float step = (common + _moveSpeed) * engine::Time::deltaTime();
        const float dist = pos.Length();
        // A long frame must not carry the unit past the origin: 0.1 away with a step of 0.15, it
        // lands exactly on zero. A unit already at the origin takes the same branch, so no zero
        // vector is normalized.
        transform().SetPosition(step >= dist ? engine::Vec3::Zero() : pos - pos.Normalized() * step);
    }
    // Outside the condition, so a stunned or waiting unit still turns to face the planet.
    LookAtPlanet();
}

namespace {
// Bit for bit: a signed zero turns atan2 the other way, and a NaN never equals itself.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(const engine::Vec3& a, const engine::Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(const engine::Quat& a, const engine::Quat& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
}  // namespace

void Enemy::LookAtPlanet() {
    engine::Transform& tf = transform();
    const engine::Vec3 pos = tf.position();
    // A unit that did not move, still turned as the last look left it, would turn the same
    // way again. Only a root's rotation is its own: under a parent the look is always redone.
    if (_looking && !tf.parent() && SameBits(pos, _lookedFrom) && SameBits(tf.localRotation(), _lookRotation)) return;
    const engine::Vec3 n = pos.Normalized();
    // The extra 90 makes local up point at the origin: at (3, 0) atan2 gives 0, and up turned by
    // 90 degrees is (-1, 0).
    tf.SetEulerAngles({0.0f, 0.0f, std::atan2(n.y, n.x) * engine::kRad2Deg + 90.0f});
    _looking = true;
    _lookedFrom = pos;
    // Read back from the transform, because the check above compares bits with what the transform
    // stores.
    _lookRotation = tf.localRotation();
}

void Enemy::TakeDamage(int dmg, std::string_view colTag) {
    // A unit without health takes no more hits, so two bullets in one step cannot kill and score
    // it twice.
    if (_health <= 0) return;
    _health -= dmg;
    if (_health > 0) {
        StartRoutine(Stun());
        StartRoutine(SpriteFlash::WhiteFlash(sr, kFlashSeconds));
        return;
    }
    Die(colTag);
    // Counted here rather than in Die, so units ended by the planet or the bomb add no score.
    if (GameInfo* info = context->records) info->battleInfo().AddScore(_enemyId);
}

engine::Routine Enemy::Stun() {
    _stunned = true;
    co_await engine::WaitSeconds{kStunSeconds};
    _stunned = false;
}

void Enemy::Die(std::string_view colTag) {
    if (!gameObject().activeInHierarchy()) return;  // already back in the pool
    // A friendly unit killed by a bullet keeps this sound; one that reaches the planet plays the
    // item sound instead.
    const char* sound = "explosion_e";
    if (_isEnemy) {
        ContentsUtil::PlayShockWave(context->records, transform().position(), 0.15f, 4.0f, 0.005f);
        context->SpawnEffect("KillBurst", transform().position());
    } else if (colTag != Bullet::kTag)
        sound = "item";
    context->PlaySound(sound);
    if (engine::Trace::enabled()) engine::Trace::Emit("kill", {{"id", _enemyId}, {"by", colTag}});
    // Children come before the release, while this unit's position and rotation still describe
    // where it died.
    if (_type == EnemyType::Separate) Duplicate();
    ObjectPool::Release(context->pool.Get(), gameObject());
    if (context->TutorialNextTypeIs("enemyDie")) context->Post(EventMsg(GameEventType::TutorialEvt));
}

void Enemy::Duplicate() {
    const engine::Transform& tf = transform();
    const engine::Vec3 pos = tf.position();
    // With local up pointing at the planet, the children appear behind the unit and on both sides,
    // none nearer to the planet: from (0, 2) they stand at (0, 2.7), (-0.7, 2) and (0.7, 2).
    const engine::Vec3 offsets[] = {-tf.up() * kSplitDistance, tf.right() * kSplitDistance,
                                    -tf.right() * kSplitDistance};
    for (const engine::Vec3& offset : offsets) {
        if (!ObjectPool::ShowAt(context->pool.Get(), _childEnemyName, {pos + offset})) continue;
        if (engine::Trace::enabled()) engine::Trace::Emit("spawn", {{"kind", "split"}, {"id", _childEnemyName}});
    }
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    // Bullet hits arrive through the bullet's own trigger, so only the planet counts here.
    if (!other.gameObject().CompareTag(Planet::kTag)) return;
    // A friendly unit's damage goes out negated: 2 is posted as -2 and heals.
    context->Post(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", _isEnemy ? _damage : -_damage}}));
    Die("");
}

void Enemy::HandleEventType(const EventMsg& evtMsg) {
    if (evtMsg._evtType == GameEventType::PoolObject) {
        // The recall bypasses Die, so it brings no sound, burst, split or score.
        ObjectPool::Release(context->pool.Get(), gameObject());
    } else if (evtMsg._evtType == GameEventType::UseBomb && _isEnemy) {
        ObjectPool::ShowAt(context->pool.Get(), Bullet::kHitParticle, {transform().position()});
        if (engine::Trace::enabled()) engine::Trace::Emit("bomb", {{"id", _enemyId}});
        Die("");
    }
}

}  // namespace og

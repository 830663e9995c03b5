/*
 * Runs the battle while it is current: brings in enemy units and pickups on two separate timers,
 * and listens for SpawnEnemy events. A due unit spawn first checks whether the score opens the
 * next phase, then draws an angle and a unit weighted by the phase's rates, and shows a pooled
 * instance on the spawn ring. Enter and Exit both treat Pause specially, so that timers, phase,
 * turret and shield outlast it. In the tutorial the timers stand still and this state brings units
 * only on events.
 */
#include "gameplay/PlayingState.h"

#include <nlohmann/json.hpp>

#include "base/EventHandleDelegate.h"
#include "data/EnemySpawnLoader.h"
#include "data/SettingLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/trace/Trace.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Item.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/Planet.h"
#include "gameplay/PlayTables.h"
#include "gameplay/Satellite.h"
#include "state/GameInfo.h"
#include "util/MathFunc.h"

namespace og {

OG_REGISTER_CLASS(PlayingState);

namespace {
// The upper bound is exclusive, so 3 entries give 0, 1 or 2; `count` must be above 0.
int PickIndex(size_t count) { return engine::Random::Global().Range(0, static_cast<int>(count)); }
}  // namespace

void PlayingState::Enter() {
    _context->Listen(EventHandleDelegate::Bind<&PlayingState::HandleEventType>(this), {GameEventType::SpawnEnemy},
                     true);
    if (engine::SceneObject* canvas = _field.canvas.Get()) canvas->SetActive(true);
    Planet* planet = _field.planet.Get();
    if (planet) planet->RegisterEventInBattle();
    // Coming back from Pause keeps the phase, the timers and the planet's turret and shield; the
    // listeners and the canvas above were switched off for the pause and are restored either way.
    if (_mgr->IsPrevState(GameStates::Pause)) return;

    if (planet) {
        planet->gameObject().SetActive(true);
        planet->DeactivateSubObject();
    }
    if (Satellite* satellite = _field.satellite.Get()) {
        satellite->Resett();
        satellite->SetSpriteShown(true);
    }
    const auto first = _context->tables->FirstEnemySpawn();
    _enemySpawnId = first ? first->_id : std::string();
    // Said once at the start: an empty field that plays on in silence looks like a bug of play.
    if (!first)
        engine::Log::Error("PlayingState: the enemy-spawn table has no record with index 0; no unit will come");
    else if (_context->tables->settings()._enemySpawnAngles.empty())
        engine::Log::Error("PlayingState: the setting table lists no enemy spawn angle; no unit will come");
    // Zero marks the sum as not yet worked out for this phase.
    _totalRate = 0;
    _itemSpawnTime = RandomItemSpawnTime();
    _itemSpawnTimer = 0.0f;
    _enemySpawnTimer = 0.0f;
}

void PlayingState::Exit() {
    _context->Listen(EventHandleDelegate::Bind<&PlayingState::HandleEventType>(this), {GameEventType::SpawnEnemy},
                     false);
    Planet* planet = _field.planet.Get();
    if (!planet) return;
    planet->UnregisterEventInBattle();
    // Counts on the new state already being current when Exit runs: going to Pause keeps an active
    // turret and shield.
    if (!_mgr->IsCurrState(GameStates::Pause)) planet->DeactivateSubObject();
}

void PlayingState::Update() {
    const GameInfo* info = _context->records;
    if (info && info->IsTutorial) return;
    UpdateEnemySpawn();
    UpdateItemSpawn();
}

void PlayingState::HandleEventType(const EventMsg& evtMsg) {
    if (evtMsg._evtType == GameEventType::SpawnEnemy) SpawnEnemy(evtMsg.GetFloat("angle"), evtMsg.GetString("enemy"));
}

void PlayingState::UpdateEnemySpawn() {
    if (_enemySpawnId.empty()) return;
    _enemySpawnTimer += engine::Time::deltaTime();
    auto record = _context->tables->FindEnemySpawn(_enemySpawnId);
    if (!record || _enemySpawnTimer < record->_timeBetweenEnemy) return;
    // The timer restarts from 0, not from the overshoot, so one frame brings at most one timed
    // unit.
    _enemySpawnTimer = 0.0f;
    record = UpdateEnemySpawnRates(std::move(record));
    SpawnEnemy(*record);
}

// Moves on by at most one phase per spawn, once the score reaches the next phase's threshold
// (equal is enough).
std::shared_ptr<const Res::EnemySpawn> PlayingState::UpdateEnemySpawnRates(
    std::shared_ptr<const Res::EnemySpawn> record) {
    if (!record->_nextId.empty()) {
        auto next = _context->tables->FindEnemySpawn(record->_nextId);
        const GameInfo* info = _context->records;
        if (next && info && info->battleInfo().Score() >= next->_score) {
            _totalRate = 0;
            // Copied before `record` is replaced, since `_nextId` belongs to the old record.
            _enemySpawnId = record->_nextId;
            record = std::move(next);
        }
    }
    if (_totalRate == 0)
        for (int rate : record->_spawnRates) _totalRate += rate;
    return record;
}

void PlayingState::SpawnEnemy(const Res::EnemySpawn& record) {
    if (GameInfo* info = _context->records) info->battleInfo().SetEnemyCommonSpeed(record._addSpeed);
    const auto& angles = _context->tables->settings()._enemySpawnAngles;
    if (angles.empty() || record._enemies.empty()) return;
    const int angle = angles[PickIndex(angles.size())];
    // Both ends count: with rates 30 and 70 the draw runs from 0 to 100.
    const int r = engine::Random::Global().Range(0, _totalRate + 1);
    SpawnEnemy(static_cast<float>(angle), GetEnemyToSpawn(record, r));
}

// Walks the running sum until it covers `r`: with rates 30 and 70, r = 45 passes the first (30)
// and stops at the second (100). A unit without a rate counts as 0. The list must not be empty,
// and the result refers into `record`, which must outlive its use.
const std::string& PlayingState::GetEnemyToSpawn(const Res::EnemySpawn& record, int r) {
    int sum = 0;
    for (size_t i = 0; i < record._enemies.size(); ++i) {
        const int rate = i < record._spawnRates.size() ? record._spawnRates[i] : 0;
        if (rate + sum >= r) return record._enemies[i];
        sum += rate;
    }
    return record._enemies.back();
}

engine::Vec3 PlayingState::AngleDirection(float angle) {
    const engine::Vec2 d = MathFunc::AngleToDirection(angle + 90.0f);
    return {d.x, d.y, 0.0f};
}

void PlayingState::SpawnEnemy(float angle, const std::string& enemyId) {
    // The ring is centred on the origin: a boundary width of 20 puts units 10 away.
    const engine::Vec3 at = AngleDirection(angle) * (_field.enemySpawnBoundry.width * 0.5f);
    if (!ObjectPool::ShowAt(_context->pool.Get(), enemyId, {at}))
        return;  // the pool is out of this unit: nothing appears
    if (engine::Trace::enabled()) engine::Trace::Emit("spawn", {{"kind", "enemy"}, {"id", enemyId}, {"angle", angle}});
}

float PlayingState::RandomItemSpawnTime() const {
    const SettingLoader& settings = _context->tables->settings();
    return engine::Random::Global().Range(settings._itemMinSpawnTime, settings._itemMaxSpawnTime);
}

void PlayingState::UpdateItemSpawn() {
    _itemSpawnTimer += engine::Time::deltaTime();
    if (_itemSpawnTimer < _itemSpawnTime) return;
    // A lost roll restarts the wait too, with a newly drawn length.
    _itemSpawnTimer = 0.0f;
    if (engine::Random::Global().Range(0, kItemRollMax + 1) >= kItemRollWins) SpawnItem();
    _itemSpawnTime = RandomItemSpawnTime();
}

const std::string& PlayingState::GetRandomPickup() const {
    // Every pickup has its chance; taking only the first name would never offer the others.
    return _items[PickIndex(_items.size())];
}

void PlayingState::SpawnItem() {
    const std::string& name = GetRandomPickup();
    engine::SceneObject* obj = ObjectPool::Take(_context->pool.Get(), name);
    if (!obj) return;  // before the angle's draw: an empty pool leaves the random sequence alone
    const auto& angles = _context->tables->settings()._itemSpawnAngles;
    const float angle = angles.empty() ? 0.0f : static_cast<float>(angles[PickIndex(angles.size())]);
    // The minus puts a pickup on the side opposite to where a unit with the same angle would
    // appear.
    ObjectPool::PlaceAndShow(*obj, {-AngleDirection(angle) * kItemDistance});
    if (Item* item = obj->GetComponent<Item>()) item->Reset();
    if (engine::Trace::enabled()) engine::Trace::Emit("spawn", {{"kind", "pickup"}, {"id", name}, {"angle", angle}});
}

}  // namespace og

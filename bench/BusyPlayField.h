#pragma once
// The game started headless on the shipped tables and taken into a stage, with a busy play
// field set up by hand: units held in place around the planet, bullets in flight, pickups
// waiting. Shared by the benchmarks of play frames.

#include <cmath>
#include <vector>

#include "FreshDir.h"
#include "OfflineDevice.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Item.h"
#include "gameplay/ObjectPool.h"
#include "state/GameInfo.h"

namespace og::bench {

class BusyPlayField {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kUnitRing[2] = {4.0f, 7.5f};
    static constexpr float kBulletRing[2] = {2.6f, 3.2f};
    static constexpr float kPickupBox = 1.5f;  // half its side, round the planet

    BusyPlayField(int unitCount, int bulletCount, int pickupCount) {
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        og::bench::SetDeviceOffline(runtime);
        runtime.SetPreferences(&_store);
        runtime.random().Seed(3);
        RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        for (int i = 0; i < 5; ++i) runtime.Step(kFrame);
        GameMgr& mgr = *GameMgr::Instance();
        // The tutorial holds the spawners, so the field stays as set up here.
        mgr.gameStateMgr()->SetState(GameStates::Idle);
        mgr.gameInfo()->EnterStage(GamePageType::Stage, true);
        for (int i = 0; i < 600 && !mgr.gameStateMgr()->IsCurrState(GameStates::Playing); ++i) runtime.Step(kFrame);

        ObjectPool& pool = *ObjectPool::current();
        const char* kinds[] = {"EnemyNormal", "EnemyFast", "EnemyShield", "EnemySplit", "FriendHealer"};
        engine::Random& random = runtime.random();
        for (int i = 0; i < unitCount; ++i) {
            engine::SceneObject* obj = pool.GetObject(kinds[i % 5]);
            const float angle = random.Range(0.0f, 360.0f) * engine::kDeg2Rad;
            const float radius = random.Range(kUnitRing[0], kUnitRing[1]);
            obj->transform().SetPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
            obj->SetActive(true);
            obj->GetComponent<Enemy>()->SetStun();  // held in place: the frame stays the same frame
            units.push_back(obj);
        }
        // Held between the pickups and the units' ring: a bullet on a unit would kill it (and
        // enough kills set off the fever bomb that clears the whole field), one on a pickup
        // would end there. Above and below the planet, as the play view is narrower than the
        // ring: a bullet on the view's side walls would end there too.
        for (int i = 0; i < bulletCount; ++i) {
            const float angle = (random.Range(50.0f, 130.0f) + (i % 2 ? 180.0f : 0.0f)) * engine::kDeg2Rad;
            const float radius = random.Range(kBulletRing[0], kBulletRing[1]);
            if (Bullet* bullet =
                    Bullet::Fire(mgr.context(), {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f}, {}, {}))
                bullets.push_back(&bullet->gameObject());
        }
        const char* items[] = {"ItemPlanetShield", "ItemSpeedFire", "ItemTurret"};
        for (const char* item : items) pool.AddObject(item, pickupCount);
        for (int i = 0; i < pickupCount; ++i) {
            engine::SceneObject* obj = pool.GetObject(items[i % 3]);
            obj->transform().SetPosition(
                {random.Range(-kPickupBox, kPickupBox), random.Range(-kPickupBox, kPickupBox), 0.0f});
            obj->SetActive(true);
            auto* item = obj->GetComponent<Item>();
            item->timeAlive = 1e9f;
            item->Reset();
        }
        for (int i = 0; i < 120; ++i) runtime.Step(kFrame);
    }
    ~BusyPlayField() { runtime.Shutdown(); }
    BusyPlayField(const BusyPlayField&) = delete;
    BusyPlayField& operator=(const BusyPlayField&) = delete;

private:
    // Before the runtime, so the store outlives it.
    FreshDir _dir{std::filesystem::temp_directory_path() / "orbitguard-busyfield"};
    engine::PreferenceStore _store{_dir.path / "prefs.sqlite"};

public:
    engine::Runtime runtime;
    std::vector<engine::SceneObject*> units;    // the units placed, held in place
    std::vector<engine::SceneObject*> bullets;  // the bullets placed, standing still

    // How many of `objects` are still on the field.
    static int Live(const std::vector<engine::SceneObject*>& objects) {
        int live = 0;
        for (const engine::SceneObject* object : objects) live += object->activeInHierarchy();
        return live;
    }
};

}  // namespace og::bench

#pragma once
// A few play-field objects on a context of small in-memory tables: no scene is loaded and
// no shipped table is read, so every value a test checks comes from the fixture's records.
// The bus is dispatched by hand (Dispatch), as the game manager would once a frame.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/EventHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/PlayContext.h"
#include "state/GameInfo.h"
#include "support/FixturePlayTables.h"
#include "support/FixtureRecordTables.h"
#include "support/TempDir.h"

namespace og::test {

// Every message of the types it listens to, in dispatch order.
struct SmallFieldListener {
    std::vector<EventMsg> got;
    void HandleEventType(const EventMsg& msg) { got.push_back(msg); }
};

class SmallPlayFixture : public ::testing::Test {
protected:
    static constexpr float kNever = std::numeric_limits<float>::max();  // no spawner fires in a test

    SmallPlayFixture() {
        engine::PreferenceStore::SetCurrent(&_store);
        tables.values._enemySpawnAngles = {0};
        tables.values._itemMinSpawnTime = kNever;
        tables.values._itemMaxSpawnTime = kNever;
        Res::EnemySpawn phase;
        phase._id = "phase_1";
        phase._timeBetweenEnemy = kNever;
        tables.spawns.push_back(phase);
        context.bus = &runtime.CreateObject("Bus").AddComponent<EventHandler>();
        context.records = &records;
        context.tables = &tables;
        context.states = &states;
        records.FirstSetting();
    }
    ~SmallPlayFixture() override {
        runtime.Shutdown();
        engine::PreferenceStore::SetCurrent(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    // Delivers every queued message.
    void Dispatch() {
        while (context.bus->QueuedCount() > 0) context.bus->DispatchEventMsg();
    }
    void Listen(SmallFieldListener& listener, std::initializer_list<GameEventType> types) {
        context.Listen(EventHandleDelegate::Bind<&SmallFieldListener::HandleEventType>(&listener), types, true);
    }

    // A pool of `stock` free instances of each registered template, the context's pool.
    ObjectPool& MakePool(const std::vector<std::string>& names, int stock = 2) {
        engine::SceneObject& obj = runtime.CreateObject("Pool");
        obj.SetActive(false);  // its settings first: Awake makes the stock
        auto& pool = obj.AddComponent<ObjectPool>();
        pool._prefabs = names;
        pool._amountToBuffer.assign(names.size(), stock);
        obj.SetActive(true);
        context.pool = &pool;
        return pool;
    }
    // Takes one instance and shows it at `pos`.
    engine::SceneObject& Spawn(std::string_view name, engine::Vec3 pos) {
        engine::SceneObject* obj = context.pool->GetObject(name);
        EXPECT_NE(obj, nullptr) << name;
        obj->transform().SetPosition(pos);
        obj->SetActive(true);
        return *obj;
    }

    // The state machine on `field` (set up once), then `state`.
    void Enter(GameStates state) {
        if (!_scene) {
            engine::SceneObject& obj = runtime.CreateObject("GameScene");
            obj.SetActive(false);  // the scene's own start-up is not wanted
            _scene = &obj.AddComponent<GameScene>();
            _scene->playField = field;
            states.Init(*_scene);
        }
        states.SetState(state);
    }

    engine::Runtime runtime;
    FixtureRecordTables recordTables;
    FixturePlayTables tables;
    PlayContext context;
    GameInfo records{recordTables, Links()};
    GameStateMgr states{context};
    PlayField field;  // what the states work with; set before the first Enter

private:
    GameInfoLinks Links() {
        GameInfoLinks links;
        links.post = [this](EventMsg msg) { context.Post(std::move(msg)); };
        return links;
    }

    TempDir _dir;
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    GameScene* _scene = nullptr;
};

}  // namespace og::test

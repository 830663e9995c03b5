#pragma once
// The whole game on the headless runtime with the shipped tables: the game scene loaded,
// its play field built, frames driven by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/render/ScreenEffects.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/PlayingState.h"
#include "support/JsonLines.h"
#include "support/LoopbackCloud.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

namespace og::test {

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = engine::Resources::root();
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        runtime.SetPreferences(&_store);
        runtime.random().Seed(7);
        engine::ScreenEffects::Install(&effects);
        RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        for (int i = 0; i < 10 && !scene(); ++i) Frames(1);
        ASSERT_NE(scene(), nullptr);
        Frames(1);  // the game scene's Start has run
        ASSERT_NE(ObjectPool::current(), nullptr);
    }
    void TearDown() override {
        runtime.Shutdown();
        engine::Resources::SetRoot(_previousRoot);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    GameScene* scene() const { return runtime.FindObjectOfType<GameScene>(); }
    const PlayField& field() const { return scene()->playField; }
    GameMgr& mgr() const { return *GameMgr::Instance(); }
    GameInfo& info() const { return *mgr().gameInfo(); }
    GameStateMgr& states() const { return *mgr().gameStateMgr(); }
    PlayingState& playing() const { return static_cast<PlayingState&>(*states().state(GameStates::Playing)); }
    ObjectPool& pool() const { return *ObjectPool::current(); }

    // Lobby, then a stage as the lobby's Go button starts it, until Playing is current.
    void EnterPlay(bool tutorial = false) {
        states().SetState(GameStates::Idle);
        info().EnterStage(GamePageType::Stage, tutorial);
        for (int i = 0; i < 600 && !states().IsCurrState(GameStates::Playing); ++i) Frames(1);
        ASSERT_TRUE(states().IsCurrState(GameStates::Playing));
    }
    // Runs until the bus is empty (one message per frame).
    void Drain(int frames = 5) { Frames(frames); }

    // Every free instance of `name`, taken out of the pool in the order it would hand them out.
    std::vector<engine::SceneObject*> TakeAll(std::string_view name) {
        std::vector<engine::SceneObject*> taken;
        while (pool().FreeCount(name) > 0) taken.push_back(pool().GetObject(name));
        return taken;
    }
    // Gives them back in this order, so they are handed out again in it.
    void GiveBack(const std::vector<engine::SceneObject*>& objects) {
        for (engine::SceneObject* obj : objects) pool().PoolObject(*obj);
    }
    // Takes one instance and shows it at `pos`.
    engine::SceneObject& Spawn(std::string_view name, engine::Vec3 pos) {
        engine::SceneObject* obj = pool().GetObject(name);
        EXPECT_NE(obj, nullptr) << name;
        obj->transform().SetPosition(pos);
        obj->SetActive(true);
        return *obj;
    }

    // Every trace line written since the last read, of any kind, in order.
    std::vector<nlohmann::json> TraceSince() {
        engine::Trace::Close();
        std::vector<nlohmann::json> lines = test::ReadJsonLines(_dir.path() / "trace.jsonl");
        engine::Trace::Open((_dir.path() / "trace.jsonl").string());
        return lines;
    }

    engine::RecordingScreenEffects effects;  // shock waves asked for
    test::LoopbackCloud cloud;               // the lobby asks for a house ad
    engine::Runtime runtime;
    TempDir _dir;
    TraceLines _trace{_dir.path() / "trace.jsonl"};

private:
    engine::PreferenceStore _store{_dir.path() / "prefs.sqlite"};
    std::filesystem::path _previousRoot;
};

}  // namespace og::test

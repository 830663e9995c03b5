// Cost of one play frame of the whole game on the headless runtime: live units facing the
// planet, bullets in flight, pickups waiting, the game states and the bus running. Also
// counts heap allocations per frame in the steady state.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "core/GameMgr.h"
#include "core/GameScenes.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resource/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/Item.h"
#include "gameplay/ObjectPool.h"
#include "state/GameInfo.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_PlayFrame(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    const auto bullets = static_cast<int>(state.range(1));
    const auto pickups = static_cast<int>(state.range(2));

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orbitguard-playbench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    engine::Application::Reset();
    engine::PreferenceStore store(dir / "prefs.sqlite");
    engine::PreferenceStore::SetCurrent(&store);
    engine::Random::Global().Seed(3);
    {
        engine::Runtime runtime;
        og::RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        for (int i = 0; i < 5; ++i) runtime.Step(kFrame);
        og::GameMgr& mgr = *og::GameMgr::Instance();
        // The tutorial holds the spawners, so the field stays as set up here.
        mgr.gameStateMgr()->SetState(og::GameStates::Idle);
        mgr.gameInfo()->EnterStage(og::GamePageType::Stage, true);
        for (int i = 0; i < 600 && !mgr.gameStateMgr()->IsCurrState(og::GameStates::Playing); ++i) runtime.Step(kFrame);

        og::ObjectPool& pool = *og::ObjectPool::current();
        const char* kinds[] = {"EnemyNormal", "EnemyFast", "EnemyShield", "EnemySplit", "FriendHealer"};
        engine::Random& random = engine::Random::Global();
        for (int i = 0; i < units; ++i) {
            engine::SceneObject* obj = pool.GetObject(kinds[i % 5]);
            const float angle = random.Range(0.0f, 360.0f) * engine::kDeg2Rad;
            const float radius = random.Range(4.0f, 7.5f);
            obj->transform().SetPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
            obj->SetActive(true);
            obj->GetComponent<og::Enemy>()->SetStun();  // held in place: the frame stays the same frame
        }
        for (int i = 0; i < bullets; ++i)
            og::Bullet::Fire({random.Range(-7.0f, 7.0f), random.Range(-7.0f, -5.0f), 0.0f}, {}, {0.0f, 0.0f});
        const char* items[] = {"ItemPlanetShield", "ItemSpeedFire", "ItemTurret"};
        pool.AddObject("ItemPlanetShield", pickups);
        pool.AddObject("ItemSpeedFire", pickups);
        pool.AddObject("ItemTurret", pickups);
        for (int i = 0; i < pickups; ++i) {
            engine::SceneObject* obj = pool.GetObject(items[i % 3]);
            obj->transform().SetPosition({random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), 0.0f});
            obj->SetActive(true);
            auto* item = obj->GetComponent<og::Item>();
            item->timeAlive = 1e9f;
            item->Reset();
        }
        for (int i = 0; i < 120; ++i) runtime.Step(kFrame);

        const uint64_t before = og::bench::AllocationCount();
        uint64_t frames = 0;
        for (auto _ : state) {
            runtime.Step(kFrame);
            ++frames;
        }
        const uint64_t allocations = og::bench::AllocationCount() - before;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        if (allocations > 0) state.SkipWithError("a play frame allocated on the heap in the steady state");
        state.counters["objects"] = static_cast<double>(runtime.objectCount());
        runtime.Shutdown();
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrame)->Args({1000, 500, 50})->Args({10000, 500, 50})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

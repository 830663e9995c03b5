// One drawn frame of the desktop backend on SDL's dummy driver (the software renderer):
// 300 sprites from SVG art, three particle systems of 100 particles and a trail, plus a
// shock wave. Reports the allocations per frame next to the time.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CountingAllocator.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/Resources.h"

namespace {

constexpr int kSprites = 300;

std::filesystem::path WriteArt() {
    const auto root = std::filesystem::temp_directory_path() / "orbitguard-sdl-bench";
    std::filesystem::create_directories(root / "Sprites" / "Bench");
    const char* colours[] = {"#ff5533", "#33aaff", "#ffee22", "#66ff88"};
    for (int i = 0; i < 4; ++i)
        std::ofstream(root / "Sprites" / "Bench" / ("enemy_long_sprite_name_" + std::to_string(i) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"80\" viewBox=\"0 0 80 80\">"
            << "<circle cx=\"40\" cy=\"40\" r=\"36\" fill=\"" << colours[i] << "\"/></svg>";
    return root;
}

void BM_SdlFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto root = WriteArt();
    engine::Resources::SetRoot(root);
    engine::SpriteAtlas atlas("Bench", "Sprites/Bench", 100);
    for (int i = 0; i < 4; ++i) atlas.Add("enemy_long_sprite_name_" + std::to_string(i), {0, 0, 80, 80});
    engine::SpriteAtlasRegistry::Register(std::move(atlas));
    {
        engine::Runtime rt;
        engine::SceneObject& cam = rt.CreateObject("Camera");
        cam.SetTag(engine::Camera::kMainCameraTag);
        cam.AddComponent<engine::Camera>().SetOrthographicSize(5);
        engine::SdlBackend backend;
        for (int i = 0; i < kSprites; ++i) {
            auto& sr = rt.CreateObject("Unit").AddComponent<engine::SpriteRenderer>();
            sr.SetSprite("Bench", "enemy_long_sprite_name_" + std::to_string(i % 4));
            sr.SetSortingOrder(i % 7);
            sr.transform().SetPosition(
                {-2.5f + 0.25f * static_cast<float>(i % 20), -4.5f + 0.6f * static_cast<float>(i / 20), 0});
            sr.transform().SetRotation(engine::Quat::AroundZ(static_cast<float>(i * 13)));
        }
        for (int i = 0; i < 3; ++i) {
            auto& ps = rt.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
            ps.settings().playOnAwake = false;
            ps.settings().startLifetime = 1000.0f;
            ps.Emit(100);
        }
        auto& trail = rt.CreateObject("Trail").AddComponent<engine::TrailRenderer>();
        trail.SetTime(1000.0f);
        for (int i = 0; i < 30; ++i) {
            trail.transform().SetPosition({-2.0f + 0.15f * static_cast<float>(i), 0, 0});
            rt.Step(1.0f / 60);
        }
        engine::ScreenEffects::Current().SetBloomEnabled(state.range(0) != 0);
        engine::ScreenEffects::Current().PlayShockWave({{0, 0, 0}, 1000.0f, 0.001f, 0.1f});
        backend.Render(rt);  // rasterises the art once
        const uint64_t before = og::bench::AllocationCount();
        for (auto _ : state) {
            backend.Render(rt);
            SDL_RenderFlush(backend.renderer());
        }
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(og::bench::AllocationCount() - before) /
                                                            static_cast<double>(state.iterations()));
    }
    engine::SpriteAtlasRegistry::Clear();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SdlFrame)->ArgName("bloom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

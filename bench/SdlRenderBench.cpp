// One drawn play frame of the desktop backend in an offscreen window (SDL's "offscreen"
// video driver): the game on its shipped art with 1,000 units, 500 bullets and 30 pickups
// on the field and the stage's UI, with the bloom pass (the "screen effects" setting) on
// and off, and with the units at one size or at sixteen (as while they shrink away).
// Measured with the software renderer and with whatever accelerated renderer the
// machine offers.
// Fails on any allocation while a frame is drawn, counted at operator new and at malloc
// (the pixel read that waits for the driver to finish is not counted).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BusyPlayField.h"
#include "CountingAllocator.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/ScreenEffects.h"

namespace {

constexpr int kUnits = 1000;
constexpr int kBullets = 500;
constexpr size_t kRipples = 40;
constexpr int kWarmUpFrames = 10;

void BM_SdlPlayFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (state.range(0) == 0)
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    og::bench::BusyPlayField field(kUnits, kBullets, 30);
    // The backend installs its effects into the live runtime, so it comes after the field.
    engine::SdlBackend backend;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend.renderer(), &info);
    state.SetLabel(info.name);
    // Whatever ripples the setup started would wait at their start (the backend's waves move
    // on only as frames are shown); in play one lasts two frames. Draw a burst of kRipples
    // fresh ones instead, at the ripple a dying unit asks for.
    backend.screenEffects().Advance(1.0f);
    for (size_t i = 0; i < kRipples; ++i)
        engine::ScreenEffects::Current().PlayShockWave({field.units[i]->transform().position(), 0.15f, 4.0f, 0.005f});
    engine::ScreenEffects::Current().SetBloomEnabled(state.range(1) != 0);
    // As while units shrink away: one art drawn at many sizes in the same frame.
    if (state.range(2) != 0)
        for (size_t i = 0; i < field.units.size(); ++i) {
            const float scale = 0.4f + 0.04f * static_cast<float>(i % 16);
            field.units[i]->transform().SetLocalScale({scale, scale, 1.0f});
        }
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel back waits until the renderer has drawn the whole frame, as showing it
    // would: the renderer's queued commands go to the driver and come back for the next frame.
    const auto finish = [&] {
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    };
    // The first frames rasterise the art and let the driver build what it keeps for a
    // frame's states.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        backend.Render(field.runtime);
        finish();
    }
    og::bench::AllocationMeter allocations;
    uint64_t frames = 0;
    for (auto _ : state) {
        backend.Render(field.runtime);
        // The driver's work, not the frame's: uncounted.
        allocations.Exclude(finish);
        ++frames;
    }
    allocations.Report(state, frames, "frame", true);
    benchmark::DoNotOptimize(pixel);
    state.counters["units"] = og::bench::BusyPlayField::Live(field.units);
    state.counters["bullets"] = og::bench::BusyPlayField::Live(field.bullets);
    if (og::bench::BusyPlayField::Live(field.units) < kUnits ||
        og::bench::BusyPlayField::Live(field.bullets) < kBullets)
        state.SkipWithError("the field lost units or bullets before the frames were drawn");
}
BENCHMARK(BM_SdlPlayFrame)
    ->ArgNames({"accelerated", "bloom", "sizes"})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

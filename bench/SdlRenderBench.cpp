// One drawn play frame of the desktop backend in an offscreen window (SDL's "offscreen"
// video driver): the game on its shipped art with 1,000 units, 500 bullets and 30 pickups
// on the field, the lobby's UI and the bloom pass as the settings leave it. Measured with
// the software renderer and with whatever accelerated renderer the machine offers.
// Reports the allocations per frame next to the time.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BusyPlayField.h"
#include "CountingAllocator.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

void BM_SdlPlayFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (state.range(0) == 0)
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    engine::SdlBackend backend;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend.renderer(), &info);
    state.SetLabel(info.name);
    og::bench::BusyPlayField field(1000, 500, 30);
    backend.Render(field.runtime);  // rasterises the art once
    const uint64_t before = og::bench::AllocationCount();
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        backend.Render(field.runtime);
        // Reading a pixel back waits until the renderer has drawn the whole frame.
        SDL_RenderReadPixels(backend.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    }
    benchmark::DoNotOptimize(pixel);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(og::bench::AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SdlPlayFrame)->ArgName("accelerated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

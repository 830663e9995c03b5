// Showing one animation frame through a runtime texture: the copy into the texture (all the
// headless backend does) and the copy plus the desktop backend's upload (SDL's dummy driver,
// software renderer). Sizes: a 100 x 50 banner, a 472 x 298 GIF, a 1080 x 360 full-width one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRuntimeTextures.h"
#include "engine/render/RuntimeTexture.h"

namespace {

// Two frames to alternate between, so every copy is of new content.
std::vector<std::vector<uint8_t>> Frames(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return {std::vector<uint8_t>(bytes, 0x40), std::vector<uint8_t>(bytes, 0xc0)};
}

void CountBytes(benchmark::State& state, int width, int height) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * width * height * 4);
}

void BM_RuntimeTextureCopy(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto frames = Frames(width, height);
    engine::RuntimeTexture texture;
    size_t i = 0;
    for (auto _ : state) {
        texture.SetPixels(width, height, frames[i++ % 2]);
        benchmark::DoNotOptimize(texture.pixels().data());
    }
    CountBytes(state, width, height);
}
BENCHMARK(BM_RuntimeTextureCopy)->Args({100, 50})->Args({472, 298})->Args({1080, 360});

void BM_RuntimeTextureCopyAndUpload(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto frames = Frames(width, height);
    engine::SdlBackend backend;
    engine::SdlRuntimeTextures uploads(backend.renderer());
    engine::RuntimeTexture texture;
    size_t i = 0;
    for (auto _ : state) {
        texture.SetPixels(width, height, frames[i++ % 2]);
        benchmark::DoNotOptimize(uploads.Texture(texture.id()));
    }
    CountBytes(state, width, height);
}
BENCHMARK(BM_RuntimeTextureCopyAndUpload)->Args({100, 50})->Args({472, 298})->Args({1080, 360});

}  // namespace

BENCHMARK_MAIN();

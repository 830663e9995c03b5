// The mix limiter's cost per audio buffer (1024 stereo frames, what the mixer hands it at
// 44.1 kHz every 23 ms), on a quiet buffer and on one that it must hold down.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/MixLimiter.h"

namespace {

constexpr int kFrames = 1024;

std::vector<int16_t> Buffer(float level) {
    std::vector<int16_t> out;
    for (int i = 0; i < kFrames; ++i) {
        const auto v = static_cast<int16_t>(std::lround(level * 16000.0f * std::sin(static_cast<float>(i) * 0.05f)));
        out.push_back(v);
        out.push_back(static_cast<int16_t>(-v));
    }
    return out;
}

void BM_LimitABuffer(benchmark::State& state) {
    const std::vector<int16_t> source = Buffer(state.range(0) == 0 ? 0.3f : 1.9f);
    engine::MixLimiter limiter(44100, 2);
    std::vector<int16_t> buffer;
    for (auto _ : state) {
        buffer = source;
        limiter.Process(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel(state.range(0) == 0 ? "quiet" : "held down");
}
BENCHMARK(BM_LimitABuffer)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

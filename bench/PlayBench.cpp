// Cost of one play frame of the whole game on the headless runtime: live units facing the
// planet, bullets in flight, pickups waiting, the game states and the bus running. Also
// counts heap allocations per frame in the steady state.

#include <benchmark/benchmark.h>

#include "BusyPlayField.h"
#include "CountingAllocator.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    og::bench::BusyPlayField field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                   static_cast<int>(state.range(2)));
    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        field.runtime.Step(og::bench::BusyPlayField::kFrame);
        ++frames;
    }
    const uint64_t allocations = og::bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations > 0) state.SkipWithError("a play frame allocated on the heap in the steady state");
    state.counters["objects"] = static_cast<double>(field.runtime.objectCount());
}
BENCHMARK(BM_PlayFrame)->Args({1000, 500, 50})->Args({10000, 500, 50})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

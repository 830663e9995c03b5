// Cost of one play frame of the whole game on the headless runtime: live units facing the
// planet, bullets in flight, pickups waiting, the game states and the bus running. Also
// counts heap allocations per frame in the steady state, at operator new and at malloc;
// any fails the run. The device is offline, so no request runs before or during timing.

#include <benchmark/benchmark.h>

#include "BusyPlayField.h"
#include "CountingAllocator.h"

namespace {

void BM_PlayFrame(benchmark::State& state) {
    og::bench::BusyPlayField field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                   static_cast<int>(state.range(2)));
    const og::bench::AllocationMeter allocations;
    uint64_t frames = 0;
    for (auto _ : state) {
        field.runtime.Step(og::bench::BusyPlayField::kFrame);
        ++frames;
    }
    allocations.Report(state, frames, "frame", true);
    state.counters["objects"] = static_cast<double>(field.runtime.objectCount());
    // Time per unit placed: flat when play scales linearly.
    state.counters["s_per_unit"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayFrame)
    ->Args({1000, 500, 50})
    ->Args({10000, 500, 50})
    ->Args({30000, 500, 50})
    ->Args({100000, 500, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

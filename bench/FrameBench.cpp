// Cost of one runtime frame: 10,000 (or 100,000) active objects with one trivial per-frame
// component each, and 1,000 routines waiting on timers. Also counts heap allocations per
// frame in the steady state, at operator new and at malloc.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

class Spinner final : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
};

class Ticker final : public engine::Component {
public:
    int ticks = 0;
    float period = 1.0f;

    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitSeconds{period};
            ++ticks;
        }
    }

protected:
    void Start() override { StartRoutine(Tick()); }
};

void BM_Frame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Random random(42);
    for (int64_t i = 0; i < state.range(0); ++i) runtime.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i)
        runtime.CreateObject("ticker").AddComponent<Ticker>().period = random.Range(0.05f, 2.0f);
    // Warm up: every routine has started and each queue has grown to its working size.
    for (int i = 0; i < 600; ++i) runtime.Step(1.0f / 60.0f);

    const og::bench::AllocationMeter allocations;
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    allocations.Report(state, frames, "frame", true);
    state.counters["objects"] = static_cast<double>(runtime.objectCount());
}
BENCHMARK(BM_Frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

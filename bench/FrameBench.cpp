// Cost of one runtime frame: 10,000 active objects with one trivial per-frame component
// each, and 1,000 routines waiting on timers. Also counts heap allocations per frame in
// the steady state through a replaced global operator new.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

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
    for (int i = 0; i < 10000; ++i) runtime.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("ticker").AddComponent<Ticker>().period = random.Range(0.05f, 2.0f);
    // Warm up: every routine has started and each queue has grown to its working size.
    for (int i = 0; i < 600; ++i) runtime.Step(1.0f / 60.0f);

    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    const uint64_t allocations = og::bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(runtime.objectCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Event bus throughput: a burst of messages with a small payload, each posted and then
// dispatched to three listeners. Also counts heap allocations per message.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "CountingAllocator.h"
#include "base/EventHandler.h"
#include "engine/runtime/Runtime.h"

namespace {

struct Sink {
    int64_t total = 0;
    void HandleEventType(const og::EventMsg& msg) { total += msg.GetInt("damage"); }
};

void BM_PostAndDispatch(benchmark::State& state) {
    const auto messages = static_cast<int32_t>(state.range(0));
    engine::Runtime runtime;
    auto& bus = runtime.CreateObject("GameMgr").AddComponent<og::EventHandler>();
    Sink sinks[3];
    for (Sink& sink : sinks)
        bus.RegisterEventListener(og::GameEventType::TakeDamageToPlanet,
                                  og::EventHandleDelegate::Bind<&Sink::HandleEventType>(&sink));

    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = og::bench::AllocationCount();
        for (int32_t i = 0; i < messages; ++i)
            bus.PushEventMsg(og::EventMsg(og::GameEventType::TakeDamageToPlanet, {{"damage", i}}));
        for (int32_t i = 0; i < messages; ++i) bus.DispatchEventMsg();
        allocations += og::bench::AllocationCount() - before;
        benchmark::DoNotOptimize(sinks[0].total);
    }
    const double processed = static_cast<double>(state.iterations()) * messages;
    state.SetItemsProcessed(static_cast<int64_t>(processed));
    // Seconds per post + dispatch, printed with an SI prefix ("470n" is 470 ns).
    state.counters["time_per_msg"] =
        benchmark::Counter(processed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_msg"] = static_cast<double>(allocations) / processed;
}
BENCHMARK(BM_PostAndDispatch)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

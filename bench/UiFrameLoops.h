#pragma once
// The two measurements of a UI screen: layout, hit tests and the draw list of one root per
// iteration; then whole runtime frames with a finger held down and sliding. Both report the
// heap allocations per iteration once warmed up (include CountingAllocator.h first).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "engine/runtime/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiRoot.h"

namespace og::bench {

inline void ReportAllocations(benchmark::State& state, uint64_t before, uint64_t iterations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(iterations);
}

// Each iteration makes `change` (if any), lays out and lists `root`, then hit-tests ten points
// from `probe` on by `probeStep`. Also reports the tree walks and the objects visited per iteration.
inline void MeasureLayoutHitTestDrawList(benchmark::State& state, engine::UiRoot& root, engine::Vec2 probe,
                                         engine::Vec2 probeStep, const std::function<void()>& change = {}) {
    engine::DrawList list;
    // Warm up: every list has grown to its working size.
    for (int i = 0; i < 10; ++i) {
        if (change) change();
        list.Clear();
        root.BuildDrawList(list);
    }
    const uint64_t before = AllocationCount();
    const uint64_t walksBefore = root.walks();
    uint64_t walksSeen = walksBefore;
    uint64_t frames = 0;
    size_t hits = 0;
    size_t visited = 0;
    for (auto _ : state) {
        if (change) change();
        list.Clear();
        root.BuildDrawList(list);  // lays out first
        for (int k = 0; k < 10; ++k) {
            const float f = static_cast<float>(k);
            hits += root.HitTest({probe.x + probeStep.x * f, probe.y + probeStep.y * f}) != nullptr;
        }
        benchmark::DoNotOptimize(list.items().data());
        if (root.walks() != walksSeen) visited += root.lastWalkVisited();
        walksSeen = root.walks();
        ++frames;
    }
    ReportAllocations(state, before, frames);
    state.counters["walks"] = static_cast<double>(root.walks() - walksBefore) / static_cast<double>(frames);
    state.counters["visited"] = static_cast<double>(visited) / static_cast<double>(frames);
    state.counters["draw_items"] = static_cast<double>(list.items().size());
    state.counters["widgets"] = static_cast<double>(root.widgets().size());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(frames);
}

// Each iteration is a runtime frame and the root's draw list, the finger (screen pixels)
// moving by `step` from `from` and back to it after `steps` frames.
inline void MeasureFramesWithFinger(benchmark::State& state, engine::Runtime& runtime, engine::UiRoot& root,
                                    engine::Vec2 from, engine::Vec2 step, int steps) {
    engine::DrawList list;
    engine::Pointer& pointer = runtime.input().pointer();
    pointer.Down(from);
    int at = 0;
    const auto frame = [&] {
        runtime.input().BeginFrame();
        at = (at + 1) % steps;
        const float f = static_cast<float>(at);
        pointer.Move({from.x + step.x * f, from.y + step.y * f});
        runtime.Step(1.0f / 60.0f);
        list.Clear();
        root.BuildDrawList(list);
    };
    for (int i = 0; i < 600; ++i) frame();
    const uint64_t before = AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    ReportAllocations(state, before, frames);
}

}  // namespace og::bench

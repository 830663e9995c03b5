// Cost of the floating-label pool: showing a label taken from the free list (the common
// case in play: one per hit), and whole frames with 20 labels following moving objects.
// Counts heap allocations in the steady state; a reused label should need next to none.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "base/ConstHelper.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/LabelEffect.h"
#include "gameplay/LabelEffectMgr.h"
#include "ui/UiRootCtrl.h"

namespace {

constexpr int kWarmUpShows = 3;
constexpr uint64_t kShowsPerFrame = 100;

class BenchUiRoot final : public og::UiRootCtrl {};

struct Field {
    engine::Runtime runtime;
    og::LabelEffectMgr labels;
    std::vector<engine::SceneObject*> enemies;

    explicit Field(int enemyCount) {
        og::LabelEffectMgr::RegisterTemplates(runtime);
        engine::SceneObject& ui = runtime.CreateObject("UI Root");
        ui.AddComponent<engine::UiRoot>();
        labels.Init(&ui.AddComponent<BenchUiRoot>());
        for (int i = 0; i < enemyCount; ++i) enemies.push_back(&runtime.CreateObject("Enemy" + std::to_string(i)));
    }
    void Show(int i) {
        labels.ShowLabelEffect(og::ConstHelper::DamageUiPfName, "128", &enemies[static_cast<size_t>(i)]->transform(),
                               engine::Color::White());
    }
};

void BM_ShowReusedLabel(benchmark::State& state) {
    Field field(1);
    field.Show(0);
    auto* label = field.runtime.FindObjectOfType<og::LabelEffect>();
    label->EndPos();
    // The first reuses still grow the label's layout buffers to their size, and the first
    // frame's layout walk learns the parts of each component class it meets.
    for (int i = 0; i < kWarmUpShows; ++i) {
        field.Show(0);
        label->EndPos();
    }
    field.runtime.Step(1.0f / 60.0f);
    const og::bench::AllocationMeter allocations;
    uint64_t shows = 0;
    for (auto _ : state) {
        field.Show(0);
        label->EndPos();
        // In play the shows of a frame are followed by its end, which compacts the runtime's
        // list of live components that each show appends to; untimed here.
        if (++shows % kShowsPerFrame == 0) {
            state.PauseTiming();
            field.runtime.Step(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    allocations.Report(state, shows, "show", true);
}
BENCHMARK(BM_ShowReusedLabel);

void BM_FrameWith20FollowingLabels(benchmark::State& state) {
    Field field(20);
    uint64_t frame = 0;
    for (int i = 0; i < 20; ++i) field.Show(i);
    field.runtime.Step(1.0f / 60.0f);
    const auto step = [&] {
        ++frame;
        for (size_t i = 0; i < field.enemies.size(); ++i)
            field.enemies[i]->transform().SetPosition(
                {static_cast<float>(frame % 100) * 0.01f, static_cast<float>(i), 0});
        // Labels rise for 0.8 s (48 frames): show all 20 again once they are back in the pool.
        if (frame % 50 == 0)
            for (int i = 0; i < 20; ++i) field.Show(i);
        field.runtime.Step(1.0f / 60.0f);
    };
    // Two rounds of shows first: the first reuses grow the labels' buffers to their size.
    while (frame < 100) step();
    const uint64_t warmUp = frame;
    const og::bench::AllocationMeter allocations;
    for (auto _ : state) step();
    allocations.Report(state, frame - warmUp, "frame", true);
}
BENCHMARK(BM_FrameWith20FollowingLabels);

}  // namespace

BENCHMARK_MAIN();

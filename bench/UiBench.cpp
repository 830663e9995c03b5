// Cost of the UI per frame for a list screen of 300 widgets (100 rows of a button sprite,
// an icon and a label, in a clipped panel): layout, hit tests and the draw list, then the
// same inside whole runtime frames with the pointer moving. Counts heap allocations per
// frame in the steady state; the aim is none.

#include <benchmark/benchmark.h>

#include <string>

#include "CountingAllocator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRoot.h"

namespace {

struct Screen {
    engine::Runtime runtime;
    engine::UiRoot* root = nullptr;

    Screen() {
        engine::UiAtlas& atlas = engine::UiAtlas::Define("BenchAtlas");
        atlas.AddSprite("row", {0, 0, 64, 64, 8, 8, 8, 8});
        atlas.AddSprite("icon", {64, 0, 32, 32});
        root = &runtime.CreateObject("UI Root").AddComponent<engine::UiRoot>();
        engine::SceneObject& panelObject = runtime.CreateObject("List", &root->transform());
        engine::Panel& panel = panelObject.AddComponent<engine::Panel>();
        panel.SetDepth(10);
        panel.SetClipping({0, 0}, {1200, 700});
        engine::SceneObject& gridObject = runtime.CreateObject("Grid", &panelObject.transform());
        gridObject.transform().SetLocalPosition({-550, 320, 0});
        engine::Grid& grid = gridObject.AddComponent<engine::Grid>();
        grid.SetCellSize(220, 70);
        grid.SetMaxPerLine(5);
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& row = runtime.CreateObject("Row" + std::to_string(i), &gridObject.transform());
            auto& bg = row.AddComponent<engine::UiSprite>();
            bg.SetAtlas(&atlas);
            bg.SetSpriteName("row");
            bg.SetType(engine::UiSprite::Type::Sliced);
            bg.SetSize({200, 60});
            row.AddComponent<engine::Button>();
            engine::SceneObject& icon = runtime.CreateObject("Icon", &row.transform());
            icon.transform().SetLocalPosition({-70, 0, 0});
            auto& iconSprite = icon.AddComponent<engine::UiSprite>();
            iconSprite.SetAtlas(&atlas);
            iconSprite.SetSpriteName("icon");
            iconSprite.SetDepth(1);
            engine::SceneObject& text = runtime.CreateObject("Price", &row.transform());
            text.transform().SetLocalPosition({20, 0, 0});
            auto& label = text.AddComponent<engine::Label>();
            label.SetText("[FFBB00]" + std::to_string(100 * i) + "[-] gold");
            label.SetDepth(2);
        }
        grid.Reposition();
    }
};

void BM_UiLayoutHitTestDrawList(benchmark::State& state) {
    Screen screen;
    engine::DrawList list;
    // Warm up: every list has grown to its working size.
    for (int i = 0; i < 10; ++i) {
        list.Clear();
        screen.root->BuildDrawList(list);
    }
    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    size_t hits = 0;
    for (auto _ : state) {
        list.Clear();
        screen.root->BuildDrawList(list);  // lays out first
        for (int k = 0; k < 10; ++k)
            hits += screen.root->HitTest(
                        {-550.0f + 110.0f * static_cast<float>(k), 320.0f - 70.0f * static_cast<float>(k)}) != nullptr;
        benchmark::DoNotOptimize(list.items().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(og::bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["draw_items"] = static_cast<double>(list.items().size());
    state.counters["widgets"] = static_cast<double>(screen.root->widgets().size());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_UiLayoutHitTestDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiRuntimeFrameWithPointer(benchmark::State& state) {
    Screen screen;
    engine::DrawList list;
    engine::Pointer& pointer = screen.runtime.input().pointer();
    pointer.Down({200, 200});
    float x = 200;
    const auto frame = [&] {
        screen.runtime.input().BeginFrame();
        x = x > 1000 ? 200 : x + 3;
        pointer.Move({x, 200});
        screen.runtime.Step(1.0f / 60.0f);
        list.Clear();
        screen.root->BuildDrawList(list);
    };
    for (int i = 0; i < 600; ++i) frame();
    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(og::bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UiRuntimeFrameWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

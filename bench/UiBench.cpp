// Cost of the UI per frame for a list screen of 300 widgets (100 rows of a button sprite,
// an icon and a label, in a clipped panel): layout, hit tests and the draw list, then the
// same inside whole runtime frames with the pointer moving. Counts heap allocations per
// frame in the steady state; the aim is none. The layout is kept while nothing changes: the
// rows after a change of one row, and of the whole list, show what walking again costs.

#include <benchmark/benchmark.h>

#include <string>

#include "CountingAllocator.h"
#include "UiFrameLoops.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiStack.h"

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
    og::bench::MeasureLayoutHitTestDrawList(state, *screen.root, {-550, 320}, {110, -70});
}
BENCHMARK(BM_UiLayoutHitTestDrawList)->Unit(benchmark::kMicrosecond);

// Each frame one row's label moves (0) or the whole list scrolls (1), then as above.
void BM_UiLayoutHitTestDrawListAfterAChange(benchmark::State& state) {
    Screen screen;
    engine::Transform& grid = *screen.root->transform().Find("List")->Find("Grid");
    engine::Transform& moved = state.range(0) == 0 ? *grid.Find("Row42")->Find("Price") : grid;
    const engine::Vec3 at = moved.localPosition();
    float step = 1.0f;
    og::bench::MeasureLayoutHitTestDrawList(state, *screen.root, {-550, 320}, {110, -70}, [&] {
        step = -step;
        moved.SetLocalPosition(at + engine::Vec3{0, step, 0});
    });
    state.SetLabel(state.range(0) == 0 ? "one label moves" : "the list scrolls");
}
BENCHMARK(BM_UiLayoutHitTestDrawListAfterAChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiRuntimeFrameWithPointer(benchmark::State& state) {
    Screen screen;
    og::bench::MeasureFramesWithFinger(state, screen.runtime, *screen.root, {200, 200}, {3, 0}, 267);
}
BENCHMARK(BM_UiRuntimeFrameWithPointer)->Unit(benchmark::kMicrosecond);

// The window's draw order across roots: the list screen's root plus a second root (a
// joystick's) switched on after it, ranked together (UiDrawOrder), against listing each root
// on its own as the window did before.
void BM_UiDrawOrderAcrossRoots(benchmark::State& state) {
    Screen screen;
    auto& canvas = screen.runtime.CreateObject("PlayCanvas").AddComponent<engine::UiRoot>();
    engine::SceneObject& stick = screen.runtime.CreateObject("Stick", &canvas.transform());
    stick.AddComponent<engine::Panel>().SetDepth(-10);
    stick.AddComponent<engine::UiSprite>().SetSize({200, 200});
    engine::DrawList list;
    engine::UiDrawOrder order;
    const bool merged = state.range(0) == 1;
    size_t items = 0;
    const auto draw = [&] {
        items = 0;
        if (merged) {
            order.Draw(list, [&](const engine::DrawList& run) { items += run.items().size(); });
            return;
        }
        for (engine::UiRoot* root : engine::UiRoot::Enabled()) {
            list.Clear();
            root->BuildDrawList(list);
            items += list.items().size();
        }
    };
    for (int i = 0; i < 10; ++i) draw();
    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(items);
        ++frames;
    }
    og::bench::ReportAllocations(state, before, frames);
    state.counters["draw_items"] = static_cast<double>(items);
    state.SetLabel(merged ? "one order across roots" : "root by root");
}
BENCHMARK(BM_UiDrawOrderAcrossRoots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

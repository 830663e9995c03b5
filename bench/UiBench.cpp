// Cost of the UI per frame for a list screen of 300 widgets (100 rows of a button sprite,
// an icon and a label, in a clipped panel): layout, hit tests and the draw list, then the
// same inside whole runtime frames with the pointer moving. Counts heap allocations per
// frame in the steady state; the aim is none.

#include <benchmark/benchmark.h>

#include <string>

#include "CountingAllocator.h"
#include "UiFrameLoops.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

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

void BM_UiRuntimeFrameWithPointer(benchmark::State& state) {
    Screen screen;
    og::bench::MeasureFramesWithFinger(state, screen.runtime, *screen.root, {200, 200}, {3, 0}, 267);
}
BENCHMARK(BM_UiRuntimeFrameWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

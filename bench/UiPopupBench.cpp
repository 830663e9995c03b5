// Cost of the UI per frame with a popup of 200 widgets open over the game scene's UI root
// (started headless on the shipped tables): 50 cells of a captioned button, an icon and a
// label in a clipped list, under the dimming sheet and a frame. Measured: layout, hit tests
// and the draw list of the whole root; then whole game frames with a finger dragging over
// the list. Counts heap allocations per frame in the steady state; the aim is none.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "FreshDir.h"
#include "OfflineDevice.h"
#include "UiFrameLoops.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/GameScenes.h"
#include "ui/UiLayout.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRows = 50;  // four widgets each
constexpr int kFirstPopupDepth = 100;

// The game up to its lobby, with the popup open under "PopupParent".
class PopupScreen {
    // First, so the store outlives the runtime.
    og::bench::FreshDir _dir{std::filesystem::temp_directory_path() / "orbitguard-uipopupbench"};
    engine::PreferenceStore _store{_dir.path / "prefs.sqlite"};

public:
    PopupScreen() {
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        og::bench::SetDeviceOffline(runtime);
        runtime.SetPreferences(&_store);
        og::RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        for (int i = 0; i < 60; ++i) runtime.Step(kFrame);
        root = engine::UiRoot::Enabled().front();
        BuildPopup(*engine::UiRoot::FindObject(runtime, "UI Root/PopupParent"));
    }
    ~PopupScreen() { runtime.Shutdown(); }
    PopupScreen(const PopupScreen&) = delete;
    PopupScreen& operator=(const PopupScreen&) = delete;

    engine::Runtime runtime;
    engine::UiRoot* root = nullptr;

private:
    void BuildPopup(engine::SceneObject& parent) {
        namespace L = og::UiLayout;
        engine::SceneObject& popup = L::Node(runtime, parent, "BenchPopup");
        popup.AddComponent<engine::Panel>().SetDepth(kFirstPopupDepth);
        L::InputBlocker(runtime, popup);
        L::Sprite(runtime, popup, "Frame", "panel", {1000, 1500});
        L::Text(runtime, popup, "TitleLb", 900, L::kTitleFontSize, {0, 680}).SetText("Hangar");
        engine::SceneObject& list = L::Node(runtime, popup, "List");
        engine::Panel& panel = list.AddComponent<engine::Panel>();
        panel.SetDepth(kFirstPopupDepth + 1);
        panel.SetClipping({0, 0}, {960, 1100});
        engine::SceneObject& gridObject = L::Node(runtime, list, "Grid", {-360, 450});
        engine::Grid& grid = gridObject.AddComponent<engine::Grid>();
        grid.SetCellSize(240, 75);
        grid.SetMaxPerLine(4);
        for (int i = 0; i < kRows; ++i) {
            engine::SceneObject& row = L::Node(runtime, gridObject, "Row" + std::to_string(i));
            L::Button(runtime, row, "BuyBt", {45, 0}, [] {}, {130, 60}).label.SetText("Buy");
            L::Sprite(runtime, row, "Icon", "panel", {50, 50}, {-85, 0}).SetDepth(1);
            engine::Label& price = L::Text(runtime, row, "PriceLb", 70, 30, {-40, 0});
            price.SetSupportMarkup(true);
            price.SetText("[FFBB00]" + std::to_string(250 * i) + "[-]");
            price.SetDepth(1);
        }
        grid.Reposition();
    }
};

void BM_PopupLayoutHitTestDrawList(benchmark::State& state) {
    PopupScreen screen;
    og::bench::MeasureLayoutHitTestDrawList(state, *screen.root, {-315, 450}, {60, -75});
}
BENCHMARK(BM_PopupLayoutHitTestDrawList)->Unit(benchmark::kMicrosecond);

void BM_PopupGameFrameWithFinger(benchmark::State& state) {
    PopupScreen screen;
    og::bench::MeasureFramesWithFinger(state, screen.runtime, *screen.root, {540, 700}, {0, 2}, 251);
}
BENCHMARK(BM_PopupGameFrameWithFinger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

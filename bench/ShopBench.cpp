// Cost of the shop on the headless game: opening it (template, rows, first fill) and closing
// it again, and one frame while its recycled list scrolls back and forth, so rows wrap and
// are filled again. Counts heap allocations per scrolling frame.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "CountingAllocator.h"
#include "OfflineDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRoot.h"
#include "game/GameScenes.h"
#include "ui/PopupManager.h"
#include "ui/shop/StoreInfoPopup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSweepFrames = 24;

// The game started up to its game scene on the shipped tables, on a throwaway save.
class Game {
public:
    Game() {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        og::bench::SetDeviceOffline(runtime);
        runtime.SetPreferences(&_store);
        og::RegisterGameContent(runtime);
        runtime.LoadSceneAsync("PreGameScene");
        Frames(5);
    }
    ~Game() {
        runtime.Shutdown();
        std::filesystem::remove_all(_dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }

private:
    std::filesystem::path _dir = std::filesystem::temp_directory_path() / "orbitguard-shopbench";
    engine::PreferenceStore _store{_dir / "prefs.sqlite"};

public:
    engine::Runtime runtime;
};

void BM_ShopOpenAndClose(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        og::StoreInfoPopup::Open();
        game.Frames(1);  // set up at its first frame
        og::PopupManager::Instance()->ForceHidePopup();
        game.Frames(1);  // destroyed at the end of the frame
    }
    state.counters["objects"] = static_cast<double>(game.runtime.objectCount());
}
BENCHMARK(BM_ShopOpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_ShopScrollFrame(benchmark::State& state) {
    Game game;
    og::StoreInfoPopup::Open();
    game.Frames(60);
    engine::SceneObject* list =
        engine::UiRoot::FindObject(game.runtime, "UI Root/PopupParent/StoreInfoPopup/Frame/ListView");
    if (!list) {
        state.SkipWithError("the shop has no list");
        return;
    }
    auto* view = list->GetComponent<engine::ScrollView>();
    float step = -160.0f;
    const auto scroll = [&] {
        // Half a row per frame, turning at each end: a row wraps every other frame.
        const float x = list->transform().localPosition().x;
        if (x < -1600.0f || x > 0.0f) step = -step;
        view->MoveRelative({step, 0.0f});
        game.Frames(1);
    };
    // One sweep there and back first: each row's buffers grow to the longest item it shows.
    for (int i = 0; i < kSweepFrames; ++i) scroll();
    const og::bench::AllocationMeter allocations;
    uint64_t frames = 0;
    for (auto _ : state) {
        scroll();
        ++frames;
    }
    allocations.Report(state, frames, "frame", true);
}
BENCHMARK(BM_ShopScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of real play: a recorded bot run (offline, seed 5) replayed headless through the
// game's own main loop, from start-up through stages, deaths and the lobby. Counts heap
// allocations in the play frames, those that begin and end in a running stage past its
// first second, at operator new and at malloc; any fails the run. Only the frame's own work
// is counted: the replay's feeding of the recorded input happens before the count starts.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "FreshDir.h"
#include "OfflineDevice.h"
#include "app/PlayCommand.h"
#include "app/ServiceOptions.h"
#include "app/ShopCommand.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/BackendDecorator.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/InputRecording.h"
#include "engine/script/ScenarioScript.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameScenes.h"
#include "gameplay/GameStateMgr.h"

namespace {

constexpr const char* kRecording = ORBITGUARD_BENCH_DATA_DIR "/bot-seed5.rec";
constexpr int kSettleFrames = 60;  // a stage's first second sets up its field

bool StageRunning() {
    og::GameMgr* mgr = og::GameMgr::Instance();
    return mgr && mgr->gameStateMgr() && mgr->gameStateMgr()->IsCurrState(og::GameStates::Playing);
}

// Outermost layer of the backend stack: counts what each settled play frame allocates,
// from after the input is fed to the end of the frame.
class PlayFrameMeter final : public engine::BackendDecorator {
public:
    using BackendDecorator::BackendDecorator;

    bool PumpEvents(engine::Runtime& runtime) override {
        const bool more = inner().PumpEvents(runtime);
        _playRun = StageRunning() ? _playRun + 1 : 0;
        _news = og::bench::AllocationCount();
        _mallocs = og::bench::MallocCount();
        return more;
    }
    void EndFrame(engine::Runtime& runtime) override {
        inner().EndFrame(runtime);
        ++frames;
        if (_playRun <= kSettleFrames || !StageRunning()) return;
        ++playFrames;
        news += og::bench::AllocationCount() - _news;
        mallocs += og::bench::MallocCount() - _mallocs;
    }

    uint64_t frames = 0;
    uint64_t playFrames = 0;
    uint64_t news = 0;
    uint64_t mallocs = 0;

private:
    int _playRun = 0;
    uint64_t _news = 0;
    uint64_t _mallocs = 0;
};

void AddGameCommands(engine::ScenarioRunner& runner) {
    og::AddPlayCommand(runner);
    og::AddShopCommand(runner);
}

void BM_ReplayedBotRun(benchmark::State& state) {
    uint64_t frames = 0;
    uint64_t playFrames = 0;
    uint64_t news = 0;
    uint64_t mallocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        og::bench::FreshDir dir{std::filesystem::temp_directory_path() / "orbitguard-realplaybench"};
        engine::InputRecording recording;
        {
            engine::Runtime probe;
            engine::ScenarioRunner checker(probe);
            AddGameCommands(checker);
            recording = engine::InputRecording::Load(kRecording, checker);
        }
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
        engine::PreferenceStore store(dir.path / "prefs.sqlite");
        {
            engine::Runtime runtime;
            og::ConfigureServices({}, store.path(), false);
            og::bench::SetDeviceOffline(runtime);
            runtime.random().Seed(recording.header.seed);
            runtime.SetPreferences(&store);
            state.ResumeTiming();
            engine::ScenarioRunner runner(runtime);
            AddGameCommands(runner);
            engine::HeadlessBackend headless;
            engine::ReplayBackend replay(headless, std::move(recording), runner);
            PlayFrameMeter meter(replay);
            og::RegisterGameContent(runtime);
            runtime.LoadSceneAsync("PreGameScene");
            engine::RunMainLoop(runtime, meter, {});
            frames += meter.frames;
            playFrames += meter.playFrames;
            news += meter.news;
            mallocs += meter.mallocs;
        }
    }
    const double play = playFrames ? static_cast<double>(playFrames) : 1.0;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["play_frames"] = static_cast<double>(playFrames) / static_cast<double>(state.iterations());
    state.counters["news/play_frame"] = static_cast<double>(news) / play;
    state.counters["mallocs/play_frame"] = static_cast<double>(mallocs) / play;
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (playFrames == 0)
        state.SkipWithError("the replay never reached a settled play frame");
    else if (news > 0 || mallocs > 0)
        state.SkipWithError(("play frames allocated on the heap: " + std::to_string(news) + " news, " +
                             std::to_string(mallocs) + " mallocs in " + std::to_string(playFrames) + " frames")
                                .c_str());
}
BENCHMARK(BM_ReplayedBotRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

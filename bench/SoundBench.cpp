// Cost of the sound manager in a busy frame: forty requests (twenty enemies destroyed, twenty
// shots) between two frames, and of a cached clip lookup. Counts heap allocations per frame
// in the steady state. Also what reading the shipped music's length costs the start.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>

#include "CountingAllocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "services/SoundMgr.h"

namespace {

// A sound table and two short clips in a throwaway assets folder.
class SoundAssets {
public:
    SoundAssets()
        : _root(std::filesystem::temp_directory_path() /
                ("orbitguard-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(_root / "Json");
        std::filesystem::create_directories(_root / "Sounds");
        std::ofstream(_root / "Json" / "sound.json") << R"({"sound": {
                "weapon": {"index": 1, "type": "effect", "path": "Sounds/weapon", "loop": false, "volume": 1.0},
                "explosion_e": {"index": 2, "type": "effect", "path": "Sounds/explosion_e", "loop": false, "volume": 1.0}}})";
        for (const char* name : {"weapon", "explosion_e"}) WriteWav(_root / "Sounds" / (std::string(name) + ".wav"));
        engine::Resources::SetRoot(_root);
    }
    ~SoundAssets() {
        engine::Resources::SetRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

private:
    // 0.1 s of 16-bit mono silence at 8 kHz.
    static void WriteWav(const std::filesystem::path& path) {
        const uint32_t dataSize = 1600;
        std::ofstream out(path, std::ios::binary);
        const auto put = [&out](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        out << "RIFF";
        put(36 + dataSize, 4);
        out << "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(8000, 4);
        put(16000, 4);
        put(2, 2);
        put(16, 2);
        out << "data";
        put(dataSize, 4);
        out << std::string(dataSize, '\0');
    }

    std::filesystem::path _root;
};

void BM_SoundBurstFrame(benchmark::State& state) {
    SoundAssets assets;
    engine::Runtime runtime;
    og::SoundMgr& sounds = *og::SoundMgr::Instance();
    const auto burst = [&sounds] {
        for (int i = 0; i < 20; ++i) {
            sounds.PlaySound("explosion_e");
            sounds.PlaySound("weapon");
        }
    };
    for (int i = 0; i < 120; ++i) {
        burst();
        runtime.Step(1.0f / 60.0f);
    }

    const uint64_t before = og::bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        burst();
        runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(og::bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SoundBurstFrame)->Unit(benchmark::kMicrosecond);

void BM_CachedClipLoad(benchmark::State& state) {
    SoundAssets assets;
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load("Sounds/weapon"));
}
BENCHMARK(BM_CachedClipLoad);

// Every page of the file is read and its checksum checked.
void BM_ShippedMusicInfo(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(ORBITGUARD_ASSETS_DIR) / "Sounds" / "bgm_pregame.ogg", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    if (bytes.empty()) state.SkipWithError("cannot read the shipped music");
    for (auto _ : state) benchmark::DoNotOptimize(engine::ReadOggVorbisInfo(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ShippedMusicInfo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

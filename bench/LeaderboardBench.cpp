// Cost of the leaderboard queries the lobby makes (the first five ranks and the player's own
// rank) and of posting a score, as the board grows.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/services/LeaderboardStore.h"

namespace {

namespace fs = std::filesystem;

// A board of `players` scores in a fresh temporary directory, removed afterwards.
// "p7": appended rather than `"p" + std::to_string(i)`, which GCC 12 misreads at -O3 (-Wrestrict).
std::string PlayerId(int64_t i) {
    std::string id = "p";
    id += std::to_string(i);
    return id;
}

class TempBoard {
public:
    explicit TempBoard(int players) : _dir(MakeDir()), _store(_dir / "prefs.sqlite") {
        for (int i = 0; i < players; ++i) _store.Submit("board", PlayerId(i), "Player", (i * 7919LL) % 100000);
    }
    ~TempBoard() {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    TempBoard(const TempBoard&) = delete;
    TempBoard& operator=(const TempBoard&) = delete;

    engine::LeaderboardStore& store() { return _store; }

private:
    static fs::path MakeDir() {
        std::string pattern = (fs::temp_directory_path() / "boardbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
        return pattern;
    }

    fs::path _dir;
    engine::LeaderboardStore _store;
};

void BM_LoadTopFiveAndOwnRank(benchmark::State& state) {
    TempBoard board(static_cast<int>(state.range(0)));
    const std::string me = PlayerId(state.range(0) / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.store().Range("board", 1, 5));
        benchmark::DoNotOptimize(board.store().Find("board", me));
    }
}
BENCHMARK(BM_LoadTopFiveAndOwnRank)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PostScore(benchmark::State& state) {
    TempBoard board(static_cast<int>(state.range(0)));
    long long score = 0;
    for (auto _ : state) benchmark::DoNotOptimize(board.store().Submit("board", "me", "Me", ++score));
}
BENCHMARK(BM_PostScore)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of GameInfo::SaveData for a typical player: the four records encoded and written in
// one transaction of the real store (WAL, synchronous=FULL) in a temporary directory.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameInfo.h"
#include "support/FixtureRecordTables.h"
#include "support/TempDir.h"

namespace {

// Ten ships and ten planets in the shop, six and five of them owned, a few store items.
og::test::FixtureRecordTables TypicalTables() {
    og::test::FixtureRecordTables tables;
    tables.ships.clear();
    tables.planets.clear();
    for (int i = 1; i <= 10; ++i) {
        tables.ships.push_back({"ship_" + std::to_string(i), {i, 100 * i}});
        tables.planets.push_back({"planet_" + std::to_string(i), {i, 100 * i}});
    }
    tables.values._money = 100000;
    return tables;
}

void BM_SaveDataTypicalPlayer(benchmark::State& state) {
    og::test::TempDir dir;
    engine::PreferenceStore store(dir.path() / "prefs.sqlite");
    engine::Runtime runtime;  // the records save to its store and draw from its random source
    runtime.SetPreferences(&store);
    const og::test::FixtureRecordTables tables = TypicalTables();
    og::GameInfo info(tables, {});
    info.FirstSetting();
    runtime.random().Seed(1);
    for (int i = 0; i < 5; ++i) info.UnlockRandom(og::Res::LoaderType::kShipLoader);
    for (int i = 0; i < 4; ++i) info.UnlockRandom(og::Res::LoaderType::kPlanetLoader);
    for (int item : {101, 102, 205}) info.storeInfo().Add(item);
    info.etcInfo().SetSlideSensitivity(2);

    int score = 0;
    const uint64_t allocationsBefore = og::bench::AllocationCount();
    for (auto _ : state) {
        info.accountInfo().GameOver(++score);  // a changed save each time
        info.SaveData();
    }
    state.counters["allocs/save"] =
        benchmark::Counter(static_cast<double>(og::bench::AllocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SaveDataTypicalPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

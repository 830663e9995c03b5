// Cost of the preference store's two write paths: the game's save (four ~2 KB records in
// one group) and a single autocommitted value.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary directory, removed afterwards.
class TempStore {
public:
    TempStore() : _dir(MakeDir()), _store(_dir / "prefs.sqlite") {}
    ~TempStore() {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::PreferenceStore& store() { return _store; }

private:
    static fs::path MakeDir() {
        std::string pattern = (fs::temp_directory_path() / "prefbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        return pattern;
    }

    fs::path _dir;
    engine::PreferenceStore _store;
};

void BM_GroupWriteFourRecords(benchmark::State& state) {
    TempStore temp;
    auto& store = temp.store();
    const std::array<std::string, 4> keys = {"accountData", "inventory", "store", "etc"};
    std::string record(2048, 'Q');
    // Counted here: state.iterations() reads 0 inside the loop, and an unchanged record
    // makes the commit write nothing.
    uint64_t saves = 0;
    for (auto _ : state) {
        record[0] = static_cast<char>('A' + saves++ % 26);  // a changed save each time
        store.WriteGroup([&] {
            for (const auto& key : keys) {
                store.SetString(key, record);
            }
        });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4 * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_GroupWriteFourRecords);

void BM_SetIntAutocommit(benchmark::State& state) {
    TempStore temp;
    auto& store = temp.store();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("bgm_volume", ++value);
    }
}
BENCHMARK(BM_SetIntAutocommit);

}  // namespace

BENCHMARK_MAIN();

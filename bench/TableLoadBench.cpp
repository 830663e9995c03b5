// Cost of loading every table of the game cold (fresh loaders, files read and parsed each
// time), for the shipped tables and for a set ten times their size; and of the whole table
// check. The target is well under 20 ms for all tables.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "CountingAllocator.h"
#include "data/CaptionLoader.h"
#include "data/EffectLoader.h"
#include "data/EnemyLoader.h"
#include "data/EnemySpawnLoader.h"
#include "data/FxLoader.h"
#include "data/ImageLoader.h"
#include "data/PlanetLoader.h"
#include "data/SettingLoader.h"
#include "data/ShipLoader.h"
#include "data/ShipPerformanceLoader.h"
#include "data/SoundLoader.h"
#include "data/StoreLoader.h"
#include "data/TableCheck.h"
#include "data/TutorialLoader.h"
#include "engine/resource/Resources.h"

namespace {

namespace fs = std::filesystem;
using og::ResLoader;
using Json = nlohmann::ordered_json;

// Every table the game or the checker reads; returns a value so nothing is optimised away.
size_t LoadEveryTable() {
    size_t records = ResLoader::Create<og::SettingLoader>()->_enemySpawnAngles.size();
    records += ResLoader::Create<og::PlanetLoader>()->dataTable().size();
    records += ResLoader::Create<og::ShipLoader>()->dataTable().size();
    records += ResLoader::Create<og::ShipPerformanceLoader>()->dataTable().size();
    records += ResLoader::Create<og::EnemyLoader>()->dataTable().size();
    records += ResLoader::Create<og::EnemySpawnLoader>()->dataTable().size();
    records += ResLoader::Create<og::SoundLoader>()->dataTable().size();
    records += ResLoader::Create<og::TutorialLoader>()->dataTable().size();
    records += ResLoader::Create<og::StoreLoader>()->dataTable().size();
    records += ResLoader::Create<og::EffectLoader>()->dataTable().size();
    records += ResLoader::Create<og::FxLoader>()->dataTable().size();
    for (const og::LangType lang : {og::LangType::Kr, og::LangType::En}) {
        records += ResLoader::Create<og::CaptionLoader>(lang)->Contains("ok");
        records += ResLoader::Create<og::ImageLoader>(lang)->Contains("logo");
    }
    return records;
}

void RunLoads(benchmark::State& state, const fs::path& root) {
    engine::Resources::SetRoot(root);
    benchmark::DoNotOptimize(LoadEveryTable());  // fails loudly before timing if a table is broken
    const uint64_t allocationsBefore = og::bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(LoadEveryTable());
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(og::bench::AllocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}

void BM_LoadShippedTables(benchmark::State& state) { RunLoads(state, ORBITGUARD_ASSETS_DIR); }
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

// The shipped tables with every keyed table and caption table grown tenfold by copies of
// its records under new ids; written once to a temporary folder.
class LargeTables {
public:
    LargeTables() : _root(MakeDir()) {
        fs::create_directories(_root / "Json");
        for (const auto& entry : fs::directory_iterator(fs::path(ORBITGUARD_ASSETS_DIR) / "Json")) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = entry.path().stem().string();
            std::ifstream in(entry.path());
            Json file = Json::parse(in);
            Json& table = file.at(name);
            if (name != "setting") Grow(table, name.starts_with("caption") || name.starts_with("image"));
            std::ofstream(_root / "Json" / entry.path().filename()) << file.dump(2);
        }
    }
    ~LargeTables() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    LargeTables(const LargeTables&) = delete;
    LargeTables& operator=(const LargeTables&) = delete;
    const fs::path& root() const { return _root; }

private:
    static void Grow(Json& table, bool plainTexts) {
        const Json original = table;
        for (int copy = 1; copy < 10; ++copy)
            for (const auto& [id, value] : original.items()) {
                Json record = value;
                if (!plainTexts) record["index"] = record["index"].get<int>() + 1000 * copy;
                table[id + "_copy" + std::to_string(copy)] = record;
            }
    }
    static fs::path MakeDir() {
        std::string pattern = (fs::temp_directory_path() / "tablebench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
        return pattern;
    }
    fs::path _root;
};

void BM_LoadTenfoldTables(benchmark::State& state) {
    const LargeTables tables;
    RunLoads(state, tables.root());
    engine::Resources::SetRoot({});
}
BENCHMARK(BM_LoadTenfoldTables)->Unit(benchmark::kMicrosecond);

void BM_CheckShippedTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(og::TableCheck::Run(ORBITGUARD_ASSETS_DIR, {}));
}
BENCHMARK(BM_CheckShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Runs raw input through the game's parsers, one function for each format. Where a parser reports
 * bad input by throwing, the function catches that error type alone, so another exception escapes
 * and shows up as a failure. Results are thrown away, since getting through is the whole test. A
 * few costly objects are static and live across inputs: the preference store, which is emptied
 * each time, the idle runtime and the recording's runner.
 */
#include "FuzzTargets.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/PlayCommand.h"
#include "app/ShopCommand.h"
#include "data/EnemyLoader.h"
#include "data/EnemySpawnLoader.h"
#include "data/ResLoader.h"
#include "data/ShipLoader.h"
#include "data/SoundLoader.h"
#include "data/StoreLoader.h"
#include "data/TableError.h"
#include "data/TutorialLoader.h"
#include "engine/net/SigV4.h"
#include "engine/render/GifDecoder.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/InputRecording.h"
#include "engine/script/ScenarioScript.h"
#include "engine/store/PreferenceStore.h"
#include "services/HouseAdsDb.h"
#include "state/GameInfo.h"
#include "state/RecordTables.h"

namespace og::fuzz {

namespace {
// The explicit size keeps zero bytes inside the text instead of ending it at the first one.
std::string Text(Bytes bytes) { return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

// The shipped tables' shape in small: ships and planets 1..6, two store items.
class SmallTables final : public RecordTables {
public:
    SmallTables() { _settings._money = 1000; }
    const SettingLoader& settings() const override { return _settings; }
    std::vector<int> Indices(Res::LoaderType) const override { return {1, 2, 3, 4, 5, 6}; }
    std::optional<Item> FindItem(Res::LoaderType, std::string_view) const override { return std::nullopt; }
    std::optional<Enemy> FindEnemy(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<int>> FindStoreItems(std::string_view) const override { return std::nullopt; }
    bool IsStoreItem(int itemId) const override { return itemId == 1002 || itemId == 2002; }

private:
    SettingLoader _settings;
};

// A runtime that is never stepped, for the runners' commands.
engine::Runtime& IdleRuntime() {
    // Built on first use and shared by each GameRunner, so a new runner doesn't pay for a new
    // runtime.
    static engine::Runtime runtime;
    return runtime;
}

// The game's script commands, as the command line adds them.
struct GameRunner {
    GameRunner() {
        AddPlayCommand(runner);
        AddShopCommand(runner);
    }
    // This initialiser runs before the constructor's body, so the runner exists when the commands
    // are added to it.
    engine::ScenarioRunner runner{IdleRuntime()};
};

// Each entry gets a fresh record, so no field carries over from the one before. The try sits
// inside the loop so that one bad record doesn't keep the rest from being loaded.
template <class Record>
void LoadEach(const JsonValue& records) {
    for (const auto& [id, fields] : records.items()) {
        Record record;
        try {
            record.Load(fields);
        } catch (const std::invalid_argument&) {  // a field's problem, as the loaders report it
        } catch (const Res::TableError&) {
        }
    }
}
}  // namespace

void RecordImport(Bytes bytes) {
    const std::string text = Text(bytes);
    // No file: an empty store kept in memory, so the import runs to its final write. One for
    // the run, emptied for each input: opening one costs more than the import.
    static engine::PreferenceStore store(std::filesystem::path("/nonexistent-orbitguard-fuzz/prefs.sqlite"),
                                         engine::PreferenceStore::Access::ReadOnly);
    // Left-over data would make the outcome depend on earlier inputs, and a failing input could
    // then not be replayed on its own.
    store.DeleteAll();
    engine::Runtime runtime;  // the game saves to the runtime's store
    runtime.SetPreferences(&store);
    SmallTables tables;
    GameInfo info(tables, {});
    try {
        // A refused text throws here and skips FirstSetting; the decoder below still gets the same
        // text in its own try.
        info.SyncCloudData(text);
        info.FirstSetting();
    } catch (const RecordTextError&) {
    }
    try {
        RecordText::Decode<InvenData>(text);
    } catch (const RecordTextError&) {
    }
}

// The table's name doesn't choose the loader: each group of records goes through all six kinds, so
// a ship's fields also reach the sound loader, for instance. Values that aren't objects are passed
// over before that.
void TableLoad(Bytes bytes) {
    JsonValue table;
    try {
        table = ResLoader::ParseTableText("fuzz", Text(bytes));
    } catch (const Res::TableError&) {
        return;
    }
    if (!table.is_object()) return;
    for (const auto& [name, records] : table.items()) {
        if (!records.is_object()) continue;
        LoadEach<Res::Ship>(records);
        LoadEach<Res::Store>(records);
        LoadEach<Res::Enemy>(records);
        LoadEach<Res::EnemySpawn>(records);
        LoadEach<Res::Sound>(records);
        LoadEach<Res::Tutorial>(records);
    }
}

void Scenario(Bytes bytes) {
    // A new runner for each input, unlike in Recording, so commands loaded from one script aren't
    // in the runner for the next.
    GameRunner game;
    try {
        game.runner.Load(Text(bytes));
    } catch (const engine::ScriptError&) {
    }
}

void Recording(Bytes bytes) {
    try {
        // The runner is const here, so one can serve all inputs instead of registering the
        // commands each time.
        static const GameRunner game;
        engine::InputRecording::Parse(Text(bytes), game.runner);
    } catch (const engine::ScriptError&) {
    }
}

// The limits are 1 MiB of file, 262,144 canvas pixels and 16 MiB decoded, which bound the time and
// memory one input can take. The error text is ignored.
void Gif(Bytes bytes) {
    std::string error;
    engine::GifDecoder::Decode(
        bytes, &error, {.maxFileBytes = 1u << 20, .maxCanvasPixels = 512u * 512u, .maxDecodedBytes = 16u << 20});
}

void DynamoReply(Bytes bytes) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object, so
    // the next check covers both bad JSON and JSON of another shape.
    const nlohmann::json reply = nlohmann::json::parse(Text(bytes), nullptr, false);
    if (!reply.is_object()) return;
    const auto item = reply.find("Item");
    if (item == reply.end() || !item->is_object()) return;
    HouseAdsGrpDb::FromItem(*item);
    HouseAdsDb::FromItem(*item);
}

// Splits the text leniently, so that odd requests reach the canonicaliser too. "GET /a b HTTP/1.1"
// gives the method "GET" and the target "/a b": the first space ends the method and the last "
// HTTP/" starts the protocol. A first line without a space is all method, with "/" as the target.
void SigV4Canonical(Bytes bytes) {
    const std::string text = Text(bytes);
    engine::SignableRequest request;
    size_t line = text.find('\n');
    const std::string first = text.substr(0, line);
    const size_t space = first.find(' ');
    request.method = first.substr(0, space);
    request.target = space == std::string::npos ? "/" : first.substr(space + 1);
    // The test suite's request files end their first line with the protocol.
    if (const size_t protocol = request.target.rfind(" HTTP/"); protocol != std::string::npos)
        request.target.resize(protocol);
    while (line != std::string::npos) {
        const size_t start = line + 1;
        line = text.find('\n', start);
        const std::string header = text.substr(start, line == std::string::npos ? std::string::npos : line - start);
        // The first blank line ends the headers, and what follows it is the body, newlines
        // included. A text that just ends in a newline also stops here, with no body.
        if (header.empty()) {
            if (line != std::string::npos) request.body = text.substr(line + 1);
            break;
        }
        // Splitting at the first colon turns "host:a:80" into "host" and "a:80". Without a colon
        // the whole line is the name and the value is empty.
        const size_t colon = header.find(':');
        request.headers.emplace_back(header.substr(0, colon),
                                     colon == std::string::npos ? std::string() : header.substr(colon + 1));
    }
    engine::SigV4::CanonicalRequest(request, true);
    engine::SigV4::CanonicalRequest(request, false);
}

}  // namespace og::fuzz

/*
 * Loads the tables under one assets folder and gathers problem lines instead of stopping at the
 * first. TableCheck::Run points the resource root at the folder, then a Checker loads the tables,
 * keeps the loaders that later checks read, and compares their records. A table that fails to load
 * leaves one problem line and a null loader, and the checks that need it are skipped. Loading has
 * to come first, because the checks work from the stored loaders and the list of loaded names.
 */
#include "data/TableCheck.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <system_error>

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
#include "data/TutorialLoader.h"
#include "engine/resource/Resources.h"

namespace og {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// "1 enemy", "3 enemies": a count with its noun.
std::string Count(size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Builds only the front of a problem line; it ends in ": " so that the caller can append what is
// wrong.
std::string At(std::string_view table, std::string_view recordId, std::string_view key) {
    return ResLoader::TablePath(table) + ": record " + Quoted(recordId) + ": key " + Quoted(key) + ": ";
}

// Keys written twice in one object of `text`: the reader keeps only the last value, so the
// first is lost without a word. Nothing for text that does not parse.
std::vector<std::string> DuplicateKeys(const std::string& text) {
    std::vector<std::string> duplicates;
    // One set of keys for each object still open, innermost last, so the same key in a nested or
    // neighbouring object does not count as a duplicate.
    std::vector<std::set<std::string>> openObjects;
    const auto note = [&](int, JsonValue::parse_event_t event, JsonValue& parsed) {
        using Event = JsonValue::parse_event_t;
        if (event == Event::object_start) openObjects.emplace_back();
        if (event == Event::object_end && !openObjects.empty()) openObjects.pop_back();
        // insert reports false when the key is already in the set. For {"a":1,"a":2,"a":3} the
        // second and third "a" are both noted, so the result holds "a" twice.
        if (event == Event::key && !openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second)
            duplicates.push_back(parsed.get<std::string>());
        // True tells the parser to keep the element; the callback only watches.
        return true;
    };
    try {
        // The parsed value is not used; parsing runs for the sake of the callback.
        [[maybe_unused]] const JsonValue whole = JsonValue::parse(text, note);
    } catch (const JsonValue::exception&) {
        // Keys noted before the syntax error are dropped as well.
        return {};
    }
    return duplicates;
}

// The resource root, pointed at the folder under check for as long as this lives.
class RootSwap {
public:
    // The initialiser saves the old root before the body replaces it.
    explicit RootSwap(const std::filesystem::path& root) : _previous(engine::Resources::root()) {
        engine::Resources::SetRoot(root);
    }
    // As a destructor this also restores the root when an exception unwinds the scope.
    ~RootSwap() { engine::Resources::SetRoot(_previous); }
    // A copy would set the old root again at the end of its own life, so copying is ruled out.
    RootSwap(const RootSwap&) = delete;
    RootSwap& operator=(const RootSwap&) = delete;

private:
    std::filesystem::path _previous;
};

// Good for one Run: the problem list is moved out at the end, and the loaders stay stored for the
// checks in between.
class Checker {
public:
    explicit Checker(std::span<const std::string_view> uiCaptionIds) : _uiCaptionIds(uiCaptionIds) {}

    std::vector<std::string> Run() {
        _setting = Load<SettingLoader>();
        _planet = Load<PlanetLoader>();
        _ship = Load<ShipLoader>();
        // Loaded only so that a bad table is reported; no later check reads its records. The same
        // holds for the image tables below.
        Load<ShipPerformanceLoader>();
        _enemy = Load<EnemyLoader>();
        _spawn = Load<EnemySpawnLoader>();
        _sound = Load<SoundLoader>();
        _tutorial = Load<TutorialLoader>();
        _captions[0] = Load<CaptionLoader>(LangType::Kr);
        _captions[1] = Load<CaptionLoader>(LangType::En);
        Load<ImageLoader>(LangType::Kr);
        Load<ImageLoader>(LangType::En);
        // Tables no flow reads yet: checked only when shipped.
        LoadIfPresent<StoreLoader>();
        LoadIfPresent<EffectLoader>();
        LoadIfPresent<FxLoader>();

        // Goes by the names of tables that loaded, so a table already reported as broken is not
        // scanned again.
        for (const std::string& name : _loadedTables) CheckDuplicateKeys(name);
        CheckSetting();
        CheckStartingItem(_ship, ShipLoader::kJsonName, "ship");
        CheckStartingItem(_planet, PlanetLoader::kJsonName, "planet");
        CheckSpawnPhases();
        CheckSounds();
        CheckTutorial();
        for (const std::string_view id : _uiCaptionIds) CheckCaption(id, "used by the UI");
        // A member is not moved implicitly on return, so without std::move the list would be
        // copied.
        return std::move(_problems);
    }

private:
    // The arguments go to the loader and pick, for example, the language. The name is recorded
    // only once Create has succeeded. Only TableError becomes a problem line; an exception of
    // another type leaves Run.
    template <class L, class... Args>
    std::shared_ptr<L> Load(Args... args) {
        try {
            auto loader = ResLoader::Create<L>(args...);
            _loadedTables.push_back(TableNameOf(*loader));
            return loader;
        } catch (const Res::TableError& e) {
            _problems.emplace_back(e.what());
            return nullptr;
        }
    }

    template <class L>
    void LoadIfPresent() {
        // An absent table is no problem here, but one that is present must load like the required
        // ones.
        if (engine::Resources::Find(ResLoader::TablePath(L::kJsonName), {".json", ".txt", ""})) Load<L>();
    }

    void Problem(std::string line) { _problems.push_back(std::move(line)); }

    // The overloads find the table name by the loader's type. A loader that converts to none of
    // these parameter types needs its own overload, or Load will not compile for it.
    static std::string TableNameOf(const ResKeyIdxLoader& loader) { return loader.jsonName(); }
    static std::string TableNameOf(const LangTableLoader& loader) { return loader.TableName(); }
    static std::string TableNameOf(const SettingLoader&) { return SettingLoader::kJsonName; }

    void CheckDuplicateKeys(const std::string& table) {
        // Reads the raw text again, because the loaded records no longer show that a key was
        // repeated.
        const auto text = engine::Resources::LoadText(ResLoader::TablePath(table));
        if (!text) return;
        for (const std::string& key : DuplicateKeys(*text))
            Problem(ResLoader::TablePath(table) + ": key " + Quoted(key) +
                    ": written twice in one object; only the last is read");
    }

    void CheckSetting() {
        if (!_setting) return;
        const std::string path = ResLoader::TablePath(SettingLoader::kJsonName);
        if (_setting->_enemySpawnAngles.empty())
            Problem(path + ": key \"enemySpawnAngles\": empty; enemies need at least one angle to enter at");
        if (_setting->_itemSpawnAngles.empty())
            Problem(path + ": key \"itemSpawnAngles\": empty; pickups need at least one angle to appear at");
    }

    template <class L>
    void CheckStartingItem(const std::shared_ptr<L>& loader, std::string_view table, std::string_view what) {
        // A null loader means the table has already been reported, so it adds no second line here.
        if (loader && !loader->GetData(1))
            Problem(ResLoader::TablePath(table) + ": key \"index\": no record with index 1, the " + std::string(what) +
                    " a new player owns");
    }

    // Also false when the enemy table did not load, so callers test _enemy first; otherwise each
    // id would be reported as unknown.
    bool EnemyExists(std::string_view id) const { return _enemy && _enemy->GetData(id); }

    void CheckSpawnPhases() {
        if (!_spawn) return;
        const std::string_view table = EnemySpawnLoader::kJsonName;
        if (!_spawn->GetData(0))
            Problem(ResLoader::TablePath(table) +
                    ": key \"index\": no record with index 0, the first phase of a round");
        for (const auto& data : _spawn->dataTable()) {
            // An unchecked cast: it relies on EnemySpawnLoader filling its table with
            // Res::EnemySpawn records and nothing else.
            const auto& phase = static_cast<const Res::EnemySpawn&>(*data);
            if (phase._enemies.empty()) Problem(At(table, phase._id, "enemies") + "empty; the phase spawns nothing");
            if (_enemy)
                for (const std::string& id : phase._enemies)
                    if (!EnemyExists(id)) Problem(At(table, phase._id, "enemies") + "unknown enemy id " + Quoted(id));
            // Three enemies with two rates read "2 rates for 3 enemies". When both lists are empty
            // the sizes match, and only the line about empty enemies appears.
            if (phase._spawnRates.size() != phase._enemies.size())
                Problem(At(table, phase._id, "spawnRates") + Count(phase._spawnRates.size(), "rate", "rates") +
                        " for " + Count(phase._enemies.size(), "enemy", "enemies") +
                        "; they pair up position for position");
            // A weight of 0 passes; only values below it are reported.
            for (const int rate : phase._spawnRates)
                if (rate < 0) Problem(At(table, phase._id, "spawnRates") + "negative weight " + std::to_string(rate));
            // An empty next id is accepted. Otherwise only existence is checked, so a phase may
            // name itself or an earlier one.
            if (!phase._nextId.empty() && !_spawn->GetData(phase._nextId))
                Problem(At(table, phase._id, "nextId") + "unknown phase " + Quoted(phase._nextId));
        }
    }

    void CheckSounds() {
        if (!_sound) return;
        for (const std::string_view id : TableCheck::kRequiredSoundIds)
            if (!_sound->GetData(id))
                Problem(ResLoader::TablePath(SoundLoader::kJsonName) + ": record " + Quoted(id) +
                        ": missing; the game plays this sound");
    }

    void CheckTutorial() {
        if (!_tutorial) return;
        const std::string_view table = TutorialLoader::kJsonName;
        for (const auto& data : _tutorial->dataTable()) {
            const auto& step = static_cast<const Res::Tutorial&>(*data);
            // A step without an enemy is skipped, and so is the lookup when the enemy table is not
            // there to compare with.
            if (_enemy && !step._spawnEnemy.empty() && !EnemyExists(step._spawnEnemy))
                Problem(At(table, step._id, "spawnEnemy") + "unknown enemy id " + Quoted(step._spawnEnemy));
            for (const std::string& captId : step._captIds)
                CheckCaption(captId, "used by " + ResLoader::TablePath(table) + " record " + Quoted(step._id));
        }
        // Runs after the loop because it follows links from the first step, whereas the loop
        // covers each record, including those no link reaches.
        CheckTutorialChain();
    }

    // From the first step, each next step must exist, and the chain must reach an end.
    void CheckTutorialChain() {
        const std::string_view table = TutorialLoader::kJsonName;
        auto step = _tutorial->GetData(TableCheck::kFirstTutorialId);
        if (!step) {
            Problem(ResLoader::TablePath(table) + ": record " + Quoted(TableCheck::kFirstTutorialId) +
                    ": missing; the tutorial starts there");
            return;
        }
        // Starts with the first step, so that a link back to it counts as a cycle.
        std::set<std::string> seen{step->_id};
        while (!step->_nextTutorialId.empty()) {
            const std::string& next = step->_nextTutorialId;
            // With tuto_1 leading to b and b back to tuto_1, the walk stops at b and names b's
            // link. Without this test the loop would not end.
            if (seen.contains(next)) {
                Problem(At(table, step->_id, "nextTutoId") + Quoted(next) + " was already visited: the steps form a " +
                        "cycle and the tutorial never ends");
                return;
            }
            const auto nextStep = _tutorial->GetData(next);
            if (!nextStep) {
                Problem(At(table, step->_id, "nextTutoId") + "unknown step " + Quoted(next));
                return;
            }
            // next refers to a string inside the current step, so it is stored before step moves
            // on.
            seen.insert(next);
            step = nextStep;
        }
    }

    void CheckCaption(std::string_view captId, const std::string& usedBy) {
        // Each loaded language is asked separately: an id missing from both gives two lines, and a
        // language that failed to load gives none.
        for (const auto& captions : _captions)
            if (captions && !captions->Contains(captId))
                Problem(ResLoader::TablePath(captions->GetCaptionName()) + ": key " + Quoted(captId) + ": missing, " +
                        usedBy);
    }

    // A view, not a copy: the caller's array must outlive the Checker.
    std::span<const std::string_view> _uiCaptionIds;
    std::vector<std::string> _problems;
    // Names in load order, recorded by Load and read by the duplicate-key pass.
    std::vector<std::string> _loadedTables;
    std::shared_ptr<SettingLoader> _setting;
    std::shared_ptr<PlanetLoader> _planet;
    std::shared_ptr<ShipLoader> _ship;
    std::shared_ptr<EnemyLoader> _enemy;
    std::shared_ptr<EnemySpawnLoader> _spawn;
    std::shared_ptr<SoundLoader> _sound;
    std::shared_ptr<TutorialLoader> _tutorial;
    // Korean at 0, English at 1; either is null when its table failed to load.
    std::shared_ptr<CaptionLoader> _captions[2];
};

}  // namespace

std::vector<std::string> TableCheck::Run(const std::filesystem::path& assetsRoot,
                                         std::span<const std::string_view> uiCaptionIds) {
    // With an error code the test does not throw; a path that cannot be examined is reported as
    // not a directory, before the resource root is touched.
    std::error_code error;
    if (!std::filesystem::is_directory(assetsRoot, error))
        return {assetsRoot.string() + ": not a directory of game assets"};
    // Needs a name: an unnamed temporary would put the old root back before the Checker ran.
    RootSwap root(assetsRoot);
    return Checker(uiCaptionIds).Run();
}

}  // namespace og

// The tables shipped under assets/Json: they load cleanly with the game's loaders and hold
// content that plays (enough ships and planets at rising prices, waves that ramp up, a
// tutorial that ends) with every caption the UI asks for in both languages.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "ui/CaptionIds.h"

namespace og {
namespace {

// Reads the game's tables through its loader classes and asserts on the resulting records, so an
// edit to the content that would spoil play fails here. SetUp points the shared resource root at
// the asset folder before a loader is built, and TearDown puts the earlier root back. Tables whose
// records link to one another by id, the spawn phases and the tutorial steps, are walked with
// Chain, and the length of the walk is compared with the table size to find records nothing leads
// to. The last two tests bypass the loaders: one compares raw JSON keys, the other runs the game
// binary's own table check as a child process.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoot replaces it. The root is shared by the whole test process,
        // so leaving it changed would redirect tests that run later.
        _previousRoot = engine::Resources::root();
        engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    }
    void TearDown() override { engine::Resources::SetRoot(_previousRoot); }

    template <class L, class... Args>
    static std::shared_ptr<L> Load(Args&&... args) {
        // Forwards constructor arguments because the loaders differ: the caption and image loaders
        // take a LangType, the others take nothing.
        return ResLoader::Create<L>(std::forward<Args>(args)...);
    }

    // The ids met walking `next` from `first`; fails the test on a missing id or a cycle.
    static std::vector<std::string> Chain(const std::string& first,
                                          const std::function<const std::string*(const std::string&)>& next) {
        // Kept in walking order, since callers compare a record with the one before it.
        std::vector<std::string> visited;
        std::string id = first;
        // An empty id ends the chain. Links a to b to "" give {a, b}, and an empty `first` gives
        // an empty chain without a failure.
        while (!id.empty()) {
            // Checked before the lookup, so a to b to a stops with {a, b} and a failure where it
            // would otherwise loop forever.
            if (std::find(visited.begin(), visited.end(), id) != visited.end()) {
                ADD_FAILURE() << "cycle at " << id;
                break;
            }
            const std::string* following = next(id);
            // The missing id is not added, so what is returned holds only ids that resolved, and
            // callers can look them up again without a null check. The failure is non-fatal: the
            // caller goes on with the part that was walked.
            if (following == nullptr) {
                ADD_FAILURE() << "no record " << id;
                break;
            }
            visited.push_back(id);
            // `following` points into a record, so the callback must return the address of a
            // string that outlives the call, not of a local copy.
            id = *following;
        }
        return visited;
    }

private:
    std::filesystem::path _previousRoot;
};

TEST_F(ShippedContentTest, EveryTableLoadsWithoutAnyComplaint) {
    // The loads are wrapped in lambdas so that they run inside the loop below, once the trace and
    // the log capture for that table are in place.
    const std::vector<std::pair<std::string, std::function<void()>>> tables{
        {"setting", [] { Load<SettingLoader>(); }},
        {"planet", [] { Load<PlanetLoader>(); }},
        {"ship", [] { Load<ShipLoader>(); }},
        {"ship-performance", [] { Load<ShipPerformanceLoader>(); }},
        {"enemy", [] { Load<EnemyLoader>(); }},
        {"enemy-spawn", [] { Load<EnemySpawnLoader>(); }},
        {"sound", [] { Load<SoundLoader>(); }},
        {"tutorial", [] { Load<TutorialLoader>(); }},
        {"store", [] { Load<StoreLoader>(); }},
        {"effect", [] { Load<EffectLoader>(); }},
        {"fx", [] { Load<FxLoader>(); }},
        {"caption-kr", [] { Load<CaptionLoader>(LangType::Kr); }},
        {"caption-en", [] { Load<CaptionLoader>(LangType::En); }},
        {"image-kr", [] { Load<ImageLoader>(LangType::Kr); }},
        {"image-en", [] { Load<ImageLoader>(LangType::En); }},
    };
    for (const auto& [name, load] : tables) {
        SCOPED_TRACE(name);
        // A new capture for each table, built before load(), so that a logged line is reported
        // under the table that caused it.
        engine::LogCapture log;
        try {
            load();
        } catch (const std::exception& e) {
            // Turned into a non-fatal failure so that one table that throws does not hide the
            // state of those after it.
            ADD_FAILURE() << e.what();
        }
        // A wrong value kind only logs and defaults, so any line at all is a content fault.
        for (const auto& line : log.Lines()) ADD_FAILURE() << engine::ToString(line.level) << ": " << line.text;
    }
}

TEST_F(ShippedContentTest, ShopOffersFiveOrMoreShipsAndPlanetsAtRisingPrices) {
    const auto ships = Load<ShipLoader>();
    const auto planets = Load<PlanetLoader>();
    // Generic because the two loaders are unrelated types here; it needs only `_ids`, GetData and
    // a `_price` on the record. Walking `_ids` keeps the order the rising-price check depends on.
    const auto pricesOf = [](const auto& loader) {
        std::vector<int> prices;
        for (const std::string& id : loader->_ids) prices.push_back(loader->GetData(id)->_price);
        return prices;
    };
    for (const auto& [kind, prices] : {std::pair{"ship", pricesOf(ships)}, std::pair{"planet", pricesOf(planets)}}) {
        SCOPED_TRACE(kind);
        EXPECT_GE(prices.size(), 5u);
        // The shop lists in file order: the starter is free and every later item costs more.
        ASSERT_FALSE(prices.empty());
        EXPECT_EQ(prices.front(), 0);
        // Searches for a neighbour pair whose left price is greater than or equal to the right
        // one; finding none means strictly rising. Prices 0, 500, 800 pass, while 0, 500, 500 fail
        // on the last pair.
        EXPECT_TRUE(std::adjacent_find(prices.begin(), prices.end(), std::greater_equal<>()) == prices.end());
    }
    // A new player owns and equips index 1 of both.
    ASSERT_NE(ships->GetData(1), nullptr);
    ASSERT_NE(planets->GetData(1), nullptr);
    // An int argument looks a record up by its index field, not by its place in the file. The
    // first listed item and the item with index 1 could differ, so both are required to be free.
    EXPECT_EQ(ships->GetData(1)->_price, 0);
    EXPECT_EQ(planets->GetData(1)->_price, 0);
    // A set drops repeats, so indices 1, 2, 2 give a size of 2 against 3. A shared index would
    // leave the lookup by index ambiguous.
    for (const auto& items : {ships->_indices, planets->_indices})
        EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), items.size()) << "indices must be unique";
}

TEST_F(ShippedContentTest, EnemiesCoverEveryKindAndAFriendlyUnit) {
    const auto enemies = Load<EnemyLoader>();
    EXPECT_GE(enemies->_ids.size(), 6u);
    // Filled from hostile units alone, so a friendly unit of some kind cannot make up for a
    // missing hostile one.
    std::set<int> hostileKinds;
    int friendly = 0;
    for (const std::string& id : enemies->_ids) {
        SCOPED_TRACE(id);
        const auto enemy = enemies->GetData(id);
        EXPECT_GT(enemy->_hp, 0);
        EXPECT_GT(enemy->_damage, 0);
        EXPECT_GT(enemy->_speed, 0.0f);
        EXPECT_GE(enemy->_type, 0);
        EXPECT_LE(enemy->_type, 2);
        if (enemy->_enemy) {
            hostileKinds.insert(enemy->_type);
            EXPECT_GT(enemy->_score, 0);
        } else {
            ++friendly;
            EXPECT_EQ(enemy->_score, 0) << "friendly units never score";
        }
    }
    EXPECT_EQ(hostileKinds, (std::set<int>{0, 1, 2}));
    EXPECT_GE(friendly, 1);
}

TEST_F(ShippedContentTest, SpawnPhasesRampUpWithScoreAndNameKnownEnemies) {
    const auto phases = Load<EnemySpawnLoader>();
    const auto enemies = Load<EnemyLoader>();
    // Looked up by index, since the id of the opening phase is not fixed; the walk then starts
    // from whatever id that record has.
    const auto first = phases->GetData(0);
    ASSERT_NE(first, nullptr) << "a round starts at the phase with index 0";
    const auto chain = Chain(first->_id, [&](const std::string& id) -> const std::string* {
        const auto phase = phases->GetData(id);
        return phase ? &phase->_nextId : nullptr;
    });
    EXPECT_GE(chain.size(), 6u);
    // Chain returns no id twice and none that failed to resolve, so equal sizes prove that the
    // walk met the whole table. Seven records and a chain of six would mean one orphan.
    EXPECT_EQ(chain.size(), phases->dataTable().size()) << "every phase is reachable";
    EXPECT_EQ(phases->GetData(chain.front())->_score, 0);
    std::set<int> spawnedHostileKinds;
    bool spawnsFriendly = false;
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(chain[i]);
        const auto phase = phases->GetData(chain[i]);
        // Gathers the kinds before the assertions below, skipping unknown ids because the later
        // loop over the same list reports them by name.
        for (const std::string& enemyId : phase->_enemies) {
            const auto enemy = enemies->GetData(enemyId);
            if (!enemy) continue;
            if (enemy->_enemy) spawnedHostileKinds.insert(enemy->_type);
            spawnsFriendly = spawnsFriendly || !enemy->_enemy;
        }
        // A rate belongs to one enemy, so the two lists must be equally long. A failed ASSERT
        // leaves the whole test, not just this phase, so later phases and the final kind checks
        // are then not reached.
        ASSERT_EQ(phase->_enemies.size(), phase->_spawnRates.size());
        ASSERT_FALSE(phase->_enemies.empty());
        for (const std::string& enemyId : phase->_enemies) EXPECT_NE(enemies->GetData(enemyId), nullptr) << enemyId;
        for (int rate : phase->_spawnRates) EXPECT_GT(rate, 0);
        EXPECT_GT(phase->_timeBetweenEnemy, 0.0f);
        // The first phase has nothing to compare with, and `i - 1` would wrap around because
        // size_t is unsigned.
        if (i == 0) continue;
        const auto previous = phases->GetData(chain[i - 1]);
        // All three comparisons are strict: a phase that repeats the spawn interval of the one
        // before fails even if its score threshold rises.
        EXPECT_GT(phase->_score, previous->_score);
        EXPECT_LT(phase->_timeBetweenEnemy, previous->_timeBetweenEnemy);
        EXPECT_GT(phase->_addSpeed, previous->_addSpeed);
    }
    // The waves themselves bring every kind of unit, friends included.
    EXPECT_EQ(spawnedHostileKinds, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(spawnsFriendly);
}

TEST_F(ShippedContentTest, TutorialChainFromTheFirstStepEnds) {
    const auto steps = Load<TutorialLoader>();
    const auto enemies = Load<EnemyLoader>();
    const auto chain = Chain("tuto_1", [&](const std::string& id) -> const std::string* {
        const auto step = steps->GetData(id);
        return step ? &step->_nextTutorialId : nullptr;
    });
    EXPECT_GE(chain.size(), 2u);
    EXPECT_EQ(chain.size(), steps->dataTable().size()) << "every step is reachable from tuto_1";
    for (const std::string& id : chain) {
        SCOPED_TRACE(id);
        const auto step = steps->GetData(id);
        EXPECT_FALSE(step->_captIds.empty());
        // An empty enemy id means the step spawns nothing, which is allowed here; the type checks
        // below decide where it is not.
        if (!step->_spawnEnemy.empty()) {
            EXPECT_NE(enemies->GetData(step->_spawnEnemy), nullptr);
        }
        // A distance step waits for its own enemy; a time step must not spawn one, or the timer never runs.
        if (step->_nextTutoType == "distance") {
            EXPECT_FALSE(step->_spawnEnemy.empty());
            EXPECT_GT(step->_nextTutoParam, 0.0f);
        }
        // A step of another type enters neither branch, so just its captions and its optional
        // enemy id are checked.
        if (step->_nextTutoType == "time") {
            EXPECT_TRUE(step->_spawnEnemy.empty());
            EXPECT_GT(step->_nextTutoParam, 0.0f);
        }
    }
}

TEST_F(ShippedContentTest, SettingsPlay) {
    const auto setting = Load<SettingLoader>();
    EXPECT_GT(setting->_planetHp, 0);
    EXPECT_GT(setting->_feverCount, 1);
    EXPECT_GT(setting->_unlockRandomPrice, 0);
    EXPECT_GT(setting->_adsRewardMoney, 0);
    EXPECT_GE(setting->_money, 0);
    EXPECT_GT(setting->_adsCount, 0);
    EXPECT_GT(setting->_adsTime, 0);
    EXPECT_GT(setting->_itemMinSpawnTime, 0.0f);
    // Equal bounds are allowed and give a fixed interval. As the minimum is above zero, this also
    // keeps the maximum above zero.
    EXPECT_LE(setting->_itemMinSpawnTime, setting->_itemMaxSpawnTime);
    // The ship only fires straight outward from its eight positions, so units and pickups
    // must come in on those lines to be hittable.
    for (const auto& angles : {setting->_enemySpawnAngles, setting->_itemSpawnAngles}) {
        // Without this an empty list would pass, as the loop would have nothing to check.
        ASSERT_FALSE(angles.empty());
        for (int angle : angles) {
            EXPECT_EQ(angle % 45, 0) << angle;
            EXPECT_GE(angle, 0);
            EXPECT_LT(angle, 360);
        }
    }
}

TEST_F(ShippedContentTest, SoundTableHasTheGamesSoundsWithMusicOnItsOwnChannel) {
    const auto sounds = Load<SoundLoader>();
    for (const char* id : {"click", "bgm_pregame", "weapon", "explosion_e", "item", "explosion_p"}) {
        SCOPED_TRACE(id);
        const auto sound = sounds->GetData(id);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->_path, std::string("Sounds/") + id);
        // Compares two truth values, so it works both ways: the music must be of type Bgm and no
        // effect in the list may be.
        EXPECT_EQ(sound->_type == SoundType::Bgm, std::string(id) == "bgm_pregame");
        // The comparison above would accept an effect whose type is None, so that is ruled out
        // separately.
        EXPECT_NE(sound->_type, SoundType::None);
    }
    // Goes over the whole table, so a record that is not in the list above must also have a clip
    // that loads. The table hands out base records, hence the cast.
    for (const auto& record : sounds->dataTable()) {
        const auto& sound = static_cast<const Res::Sound&>(*record);
        EXPECT_NE(engine::AudioClip::Load(sound._path), nullptr) << sound._id << ": " << sound._path;
    }
    EXPECT_TRUE(sounds->GetData("bgm_pregame")->_loop);
}

TEST_F(ShippedContentTest, EveryCaptionTheUiAndTablesNameExistsInBothLanguages) {
    const auto kr = Load<CaptionLoader>(LangType::Kr);
    const auto en = Load<CaptionLoader>(LangType::En);
    // One list for three sources: the UI constants, the tutorial steps and the store offers. An id
    // that occurs in several is merely checked again.
    std::vector<std::string> ids(CaptionId::kAll.begin(), CaptionId::kAll.end());
    const auto steps = Load<TutorialLoader>();
    for (const auto& step : steps->dataTable())
        for (const std::string& id : static_cast<const Res::Tutorial&>(*step)._captIds) ids.push_back(id);
    const auto offers = Load<StoreLoader>();
    for (const auto& offer : offers->dataTable()) ids.push_back(static_cast<const Res::Store&>(*offer)._nameCaptId);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // value_or folds an absent caption into an empty one, so a missing key and a blank text
        // both fail.
        EXPECT_NE(kr->GetCaption(id).value_or(""), "");
        EXPECT_NE(en->GetCaption(id).value_or(""), "");
    }
    EXPECT_EQ(std::set<std::string_view>(CaptionId::kAll.begin(), CaptionId::kAll.end()).size(), CaptionId::kAll.size())
        << "an id listed twice";
}

// Ids of the language table `name`, read straight from its file.
std::set<std::string> LanguageTableIds(const std::string& name) {
    std::ifstream in(std::filesystem::path(ORBITGUARD_ASSETS_DIR) / "Json" / (name + ".json"));
    std::set<std::string> ids;
    // The object inside must carry the same name as the file, as "caption-kr" in caption-kr.json,
    // or at() throws. A file that cannot be opened reads as empty input, on which parse throws
    // too.
    const auto file = nlohmann::ordered_json::parse(in);
    for (const auto& [id, text] : file.at(name).items()) ids.insert(id);
    return ids;
}

TEST_F(ShippedContentTest, KoreanAndEnglishTablesHoldTheSameIds) {
    for (const char* table : {"caption-", "image-"}) {
        SCOPED_TRACE(table);
        const auto kr = LanguageTableIds(std::string(table) + "kr");
        const auto en = LanguageTableIds(std::string(table) + "en");
        // Two empty tables would compare equal, so emptiness is excluded first.
        EXPECT_FALSE(kr.empty());
        // Covers ids that neither the UI nor another table names, which the caption test above
        // would not notice when one language lacks them.
        EXPECT_EQ(kr, en);
    }
}

TEST_F(ShippedContentTest, TableCheckerPassesTheShippedAssets) {
    test::TempDir dir;
    // Goes through the real command line, so argument handling and exit code are covered along
    // with the check itself. The captured output is attached to a failure to show which problem
    // was found.
    const auto r = test::RunProcess(ORBITGUARD_BINARY, {"--check-tables", ORBITGUARD_ASSETS_DIR}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

}  // namespace
}  // namespace og

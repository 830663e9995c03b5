// Hostile record values through the game binary: each field at and past its bounds, and a
// few absurd values. --import-save refuses a text with any of them and names the field;
// the same record hand-edited into the store is repaired at start-up to the nearest valid
// value, with a warning naming the field and the original kept byte for byte.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/AccountData.h"
#include "state/Base64.h"
#include "state/EtcData.h"
#include "state/InvenData.h"
#include "state/SaveMgr.h"
#include "state/StoreData.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

// One saved record as the tests see it: the store key, the class name written as "$type", and a
// JSON object to start from.
struct Record {
    const char* key;
    const char* type;
    const char* valid;  // its fields, valid for the shipped tables
};
constexpr Record kAccount{"accountData", "AccountData", R"({"_score":10,"_ship":1,"_planet":1})"};
constexpr Record kInventory{"inventory", "InvenData", R"({"_money":100,"_ships":[1],"_planets":[1]})"};
constexpr Record kStore{"store", "StoreData", R"({"_ownedList":[],"_itemToIdTbl":{}})"};
constexpr Record kEtc{"etc", "EtcData", R"({"_soundOff":false,"_effectOff":false,"_slideSensitivity":2})"};
// Same order as kCloudField, so entry i here belongs in field kCloudField[i] of the save text.
// Change the two together.
constexpr const Record* kRecords[] = {&kAccount, &kInventory, &kStore, &kEtc};
constexpr int kCloudField[] = {0, 4, 9, 12};

// Gives a record's stored text, with one field exchanged if a name is passed. The value is parsed
// as JSON, so it can be a list, a map or null as well as a number. TextOf(kInventory, "_money",
// "-1") encodes {"_money":-1,"_ships":[1],"_planets":[1],"$type":"InvenData"}.
std::string TextOf(const Record& record, const std::string& field = {}, const std::string& value = {}) {
    nlohmann::ordered_json object = nlohmann::ordered_json::parse(record.valid);
    if (!field.empty()) object[field] = nlohmann::ordered_json::parse(value);
    object["$type"] = record.type;
    return Base64::Encode(object.dump());
}

// The save text of the valid records with `text` in place of `replaced`'s.
std::string SaveText(const Record* replaced = nullptr, const std::string& text = {}) {
    std::string fields[13];
    // Records are matched by address, so `replaced` must point at one of the constants above. A
    // copy with equal contents would match nothing, and `text` would be dropped without notice.
    // The default null also matches nothing and gives four valid records.
    for (size_t i = 0; i < 4; ++i) fields[kCloudField[i]] = kRecords[i] == replaced ? text : TextOf(*kRecords[i]);
    std::string joined = fields[0];
    for (size_t i = 1; i < 13; ++i) joined += ";" + fields[i];
    return joined;
}

test::ProcessResult Import(const test::TempDir& dir, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game process opens it.
    std::ofstream(dir.path() / "save.txt", std::ios::trunc) << text;
    return test::RunProcess(ORBITGUARD_BINARY,
                            {"--headless", "--offline", "--data-dir", (dir.path() / "data").string(), "--import-save",
                             (dir.path() / "save.txt").string()},
                            dir.path());
}

// One field with a bad value. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Hostile {
    const char* name;
    const Record* record;
    const char* field;
    const char* value;     // JSON
    const char* repaired;  // JSON of the value a start-up repair gives
};

// clang-format off
const Hostile kHostile[] = {
    {"GoldBelowZero", &kInventory, "_money", "-1", "0"},
    {"GoldFarBelowZero", &kInventory, "_money", "-2147479619", "0"},
    {"GoldLowest", &kInventory, "_money", "-2147483648", "0"},
    {"NoShips", &kInventory, "_ships", "[]", "[1]"},
    {"NullShips", &kInventory, "_ships", "null", "[1]"},
    {"UnknownShip", &kInventory, "_ships", "[1,999]", "[1]"},
    {"RepeatedShip", &kInventory, "_ships", "[1,1]", "[1]"},
    {"NegativeShip", &kInventory, "_ships", "[-2147483648]", "[1]"},
    {"NoPlanets", &kInventory, "_planets", "[]", "[1]"},
    {"UnknownPlanet", &kInventory, "_planets", "[0]", "[1]"},
    {"ScoreBelowZero", &kAccount, "_score", "-1", "0"},
    {"ShipNotOwned", &kAccount, "_ship", "3", "1"},
    {"ShipUnknown", &kAccount, "_ship", "2147483647", "1"},
    {"PlanetNotOwned", &kAccount, "_planet", "2", "1"},
    {"SensitivityBelowSteps", &kEtc, "_slideSensitivity", "-1", "0"},
    {"SensitivityAboveSteps", &kEtc, "_slideSensitivity", "5", "4"},
    {"SensitivityHundred", &kEtc, "_slideSensitivity", "100", "4"},
    {"SensitivityLowest", &kEtc, "_slideSensitivity", "-2147483648", "0"},
    {"StoreItemUnknown", &kStore, "_ownedList", "[999]", "[]"},
    {"StoreItemRepeated", &kStore, "_ownedList", "[1002,1002]", "[1002]"},
    {"StoreMapUnknownItem", &kStore, "_itemToIdTbl", R"({"999":1})", "{}"},
};
// clang-format on

class HostileRecordRunTest : public ::testing::TestWithParam<Hostile> {
protected:
    // Import() uses the same "data" directory under the temporary directory, so an import acts on
    // the store that Game() and WithStore() open.
    std::filesystem::path DataDir() const { return dir.path() / "data"; }
    test::ProcessResult Game(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--offline", "--data-dir", DataDir().string()});
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    // Opens the store in the test process for the length of the callback and closes it again, so
    // it is never open here while the game process runs. The store is declared before the runtime
    // and so outlives the runtime that points to it.
    template <class Body>
    void WithStore(Body body) {
        engine::PreferenceStore store(DataDir() / "prefs.sqlite");
        engine::Runtime runtime;  // the game saves to the runtime's store
        runtime.SetPreferences(&store);
        body(store);
    }
    test::TempDir dir;
};

TEST_P(HostileRecordRunTest, ImportRefusesItNamingTheField) {
    const Hostile& c = GetParam();
    // A short normal run comes first, so the import meets a data directory the game has already
    // used. What that run left under the key is the text that must survive.
    ASSERT_EQ(Game({"--frames", "3"}).exitCode, 0);
    std::string before;
    WithStore([&](engine::PreferenceStore& s) { before = s.GetString(c.record->key); });
    // The other three records are valid, so the refusal can only be about this field. The message
    // must name it in full, for example "InvenData._money".
    const auto r = Import(dir, SaveText(c.record, TextOf(*c.record, c.field, c.value)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(std::string(c.record->type) + "." + c.field), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    // Compares the stored text itself, which would also reveal a record rewritten with equal
    // values.
    WithStore([&](engine::PreferenceStore& s) { EXPECT_EQ(s.GetString(c.record->key), before); });
}

TEST_P(HostileRecordRunTest, AHandEditedStoreIsRepairedWithABackupAndAWarning) {
    const Hostile& c = GetParam();
    const std::string hostile = TextOf(*c.record, c.field, c.value);
    WithStore([&](engine::PreferenceStore& s) {
        // All four records are stored because some rules span two of them. Ship 3 in the account
        // is a fault only because the inventory beside it owns just ship 1.
        for (const Record* record : kRecords) s.SetString(record->key, record == c.record ? hostile : TextOf(*record));
    });
    // Unlike an import, a start-up must go on: the exit code is 0, and the repair is reported as a
    // warning.
    const auto r = Game({"--frames", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("[warning] The saved record \"" + std::string(c.record->key) +
                         "\" broke a rule: " + c.record->type + "." + c.field),
              std::string::npos)
        << r.out;
    WithStore([&](engine::PreferenceStore& s) {
        // The backup is the full original text, still encoded, so nothing of the player's data is
        // lost through the repair.
        EXPECT_EQ(s.GetString(std::string(c.record->key) + "_corrupt"), hostile);
        const std::string stored = Base64::Decode(s.GetString(c.record->key));
        // The repaired record must be in the store when the process ends, not just in its memory.
        // For SensitivityAboveSteps the stored 5 has become 4. Comparing parsed JSON leaves
        // spacing out of it.
        EXPECT_EQ(nlohmann::json::parse(stored).at(c.field), nlohmann::json::parse(c.repaired)) << stored;
    });
}

INSTANTIATE_TEST_SUITE_P(Fields, HostileRecordRunTest, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.name); });

// The highest values that are still valid must pass, or the limits would be off by one. Account
// and inventory change together: ship 6 and planet 6 can be equipped only if the inventory owns
// them, and the standard inventory owns just number 1 of each.
TEST(HostileRecordBoundsRunTest, TheBoundsThemselvesImport) {
    test::TempDir dir;
    const Record account{"accountData", "AccountData", R"({"_score":2147483647,"_ship":6,"_planet":6})"};
    const Record inventory{"inventory", "InvenData", R"({"_money":2147483647,"_ships":[6,5,4,3,2,1],"_planets":[6]})"};
    const Record etc{"etc", "EtcData", R"({"_soundOff":true,"_effectOff":true,"_slideSensitivity":0})"};
    std::string text = SaveText(&kAccount, TextOf(account));
    // SaveText exchanges one record, so the other two are swapped by finding their encoded text.
    // If that text were not there, replace would throw and the test would fail instead of
    // importing the wrong thing.
    text.replace(text.find(TextOf(kInventory)), TextOf(kInventory).size(), TextOf(inventory));
    text.replace(text.rfind(TextOf(kEtc)), TextOf(kEtc).size(), TextOf(etc));
    const auto r = Import(dir, text);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// These two faults are found while the text is read, before a record exists whose values could be
// checked. 2147483648 is one more than the largest int.
TEST(HostileRecordBoundsRunTest, PastTheIntegerRangeAndAKeyWrittenTwiceAreRefused) {
    test::TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {TextOf(kInventory, "_money", "2147483648"), "InvenData._money: not a 32-bit integer"},
        {Base64::Encode(R"({"$type":"InvenData","_money":1,"_ships":[1],"_planets":[1],"_money":500})"),
         "the key \"_money\" is written twice"},
    };
    for (const auto& [record, why] : cases) {
        // The second record is written out by hand because a JSON object in memory holds a key
        // once, so TextOf could not produce the repeated "_money".
        const auto r = Import(dir, SaveText(&kInventory, record));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace og

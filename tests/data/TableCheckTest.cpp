// The table checker on a sound fixture set and on sets with one thing broken each: every
// kind of problem gives a line naming the file and the key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/CleanTables.h"
#include "data/TableCheck.h"
#include "engine/resource/Resources.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::ordered_json;
using test::Tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes a set of tables that passes, changes one thing in it and compares the problem lines that
// TableCheck::Run returns. Check writes the in-memory set to a temporary folder and runs the
// checker there; tests that need text a JSON value cannot hold write the passing set first and
// then overwrite a single file. The breakage cases share one parameterized test that demands
// exactly one line, so a single change must not set off follow-up reports. This caption list is
// passed to every run, so the passing set has to hold "ui_ok" in both languages.
constexpr std::string_view kUiCaptions[] = {"ui_ok"};

class TableCheckTest : public ::testing::Test {
protected:
    // Writes before it runs, since the checker reads from disk. The result has one string per
    // problem and is empty when there is none.
    std::vector<std::string> Check(const Tables& tables) {
        test::WriteTables(_tables, tables);
        return TableCheck::Run(_tables.root(), kUiCaptions);
    }

    // Declared before `_tables`, which is built from its path: members are initialised in
    // declaration order and destroyed in reverse, so the folder outlives its user.
    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
};

TEST_F(TableCheckTest, CleanSetHasNoProblem) { EXPECT_THAT(Check(test::CleanTables()), ElementsAre()); }

TEST_F(TableCheckTest, TheResourceRootIsTheCheckedFolderOnlyDuringTheCheck) {
    test::WriteTables(_tables, test::CleanTables());
    // Points the root somewhere other than the tables, so a clean result shows that the check
    // follows its argument. The comparison afterwards shows that the caller's root was put back.
    engine::Resources::SetRoot(_dir.path() / "elsewhere");
    EXPECT_THAT(TableCheck::Run(_tables.root(), kUiCaptions), ElementsAre());
    EXPECT_EQ(engine::Resources::root(), _dir.path() / "elsewhere");
}

TEST_F(TableCheckTest, SyntaxErrorNamesFileLineAndColumn) {
    test::WriteTables(_tables, test::CleanTables());
    // Written as raw text because a parsed value cannot carry a syntax error. On the second line
    // the value 1 is at column 21, its comma at 22, and the extra comma at 23 is where the error
    // is expected.
    _tables.WriteText("enemy", "{\"enemy\": {\n  \"rock\": {\"index\": 1,, \"enemy\": true}}}");
    const auto problems = TableCheck::Run(_tables.root(), kUiCaptions);
    // Guards the access to problems[0]. The number of lines is left open, so further reports that
    // follow from the unreadable table are accepted.
    ASSERT_FALSE(problems.empty());
    EXPECT_THAT(problems[0], HasSubstr("Json/enemy: line 2, column 23"));
}

TEST_F(TableCheckTest, KeyWrittenTwiceIsAProblem) {
    test::WriteTables(_tables, test::CleanTables());
    // Raw text again, since a JSON object in memory holds a key once. The repeats sit at two
    // depths, a field inside "earth" and a whole record, and are expected in the order they
    // appear. "earth" keeps index 1, so no missing starting planet is reported on top.
    _tables.WriteText("planet", R"({"planet": {"earth": {"index": 1, "price": 5, "price": 6}, "mars": {"index": 2},
                                                "mars": {"index": 3}}})");
    EXPECT_THAT(TableCheck::Run(_tables.root(), kUiCaptions),
                ElementsAre(HasSubstr("Json/planet: key \"price\": written twice in one object"),
                            HasSubstr("Json/planet: key \"mars\": written twice in one object")));
}

TEST_F(TableCheckTest, OptionalTablesAreCheckedWhenShipped) {
    Tables tables = test::CleanTables();
    // The record lacks "isConsume", and one line is expected for it although it holds nothing
    // beyond an index and a flag.
    tables["store"] = ordered_json::parse(R"({"pack": {"index": 1, "active": true}})");
    const auto problems = Check(tables);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("Json/store: record \"pack\": key \"isConsume\""));
}

TEST_F(TableCheckTest, MissingDirectoryIsOneProblem) {
    // The folder is never created. One line naming it is expected, not one for each table that
    // cannot be found.
    EXPECT_THAT(TableCheck::Run(_dir.path() / "nowhere", kUiCaptions), ElementsAre(HasSubstr("nowhere")));
}

// One case of the parameterized test. The name becomes part of the test's name, so it must be
// unique and made of characters GoogleTest accepts there.
struct Breakage {
    const char* name;
    // A plain function pointer, so the lambdas in the list cannot capture; what they change must
    // be reached through the argument.
    void (*breakIt)(Tables&);
    const char* expected;  // a piece of the one problem line
};

// Adds the parameter to the existing fixture, so the cases reuse Check and its temporary folder
// without repeating the plain tests above for each case.
class TableCheckBreakageTest : public TableCheckTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(TableCheckBreakageTest, ReportsExactlyTheProblem) {
    // A fresh set for each case, so the change made by one never reaches the next.
    Tables tables = test::CleanTables();
    GetParam().breakIt(tables);
    const auto problems = Check(tables);
    // Exactly one, so a case fails both when its problem goes unnoticed and when it brings extra
    // lines; the lines are printed to tell which.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr(GetParam().expected));
}

// A case has to disturb a single rule. "rock,ghost,medic" keeps three names so that the rate count
// of p1 still fits, and "5,4" then gives 2 rates for those 3 enemies. "rock, medic" splits at the
// comma without trimming, so the second name is " medic" with its space, which matches no enemy.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableCheckBreakageTest,
    ::testing::Values(
        Breakage{"MalformedTable", [](Tables& tables) { tables["ship"]["s2"].erase("index"); },
                 "Json/ship: record \"s2\": key \"index\": required key is missing"},
        Breakage{"UnknownSpawnEnemy",
                 [](Tables& tables) { tables["enemy-spawn"]["p1"]["enemies"] = "rock,ghost,medic"; },
                 "Json/enemy-spawn: record \"p1\": key \"enemies\": unknown enemy id \"ghost\""},
        Breakage{"SpacedSpawnEnemy", [](Tables& tables) { tables["enemy-spawn"]["p0"]["enemies"] = "rock, medic"; },
                 "Json/enemy-spawn: record \"p0\": key \"enemies\": unknown enemy id \" medic\""},
        Breakage{"FewerRates", [](Tables& tables) { tables["enemy-spawn"]["p1"]["spawnRates"] = "5,4"; },
                 "Json/enemy-spawn: record \"p1\": key \"spawnRates\": 2 rates for 3 enemies"},
        Breakage{"MoreRates", [](Tables& tables) { tables["enemy-spawn"]["p0"]["spawnRates"] = "9,1,1"; },
                 "Json/enemy-spawn: record \"p0\": key \"spawnRates\": 3 rates for 2 enemies"},
        Breakage{"NegativeRate", [](Tables& tables) { tables["enemy-spawn"]["p0"]["spawnRates"] = "9,-1"; },
                 "Json/enemy-spawn: record \"p0\": key \"spawnRates\": negative weight -1"},
        Breakage{"NoEnemies",
                 [](Tables& tables) {
                     // Both lists are emptied together: clearing the enemies alone would also
                     // leave rates without enemies, and the case expects just the one line.
                     tables["enemy-spawn"]["p0"]["enemies"] = "";
                     tables["enemy-spawn"]["p0"]["spawnRates"] = "";
                 },
                 "Json/enemy-spawn: record \"p0\": key \"enemies\": empty"},
        Breakage{"UnknownNextPhase", [](Tables& tables) { tables["enemy-spawn"]["p1"]["nextId"] = "p9"; },
                 "Json/enemy-spawn: record \"p1\": key \"nextId\": unknown phase \"p9\""},
        Breakage{"NoFirstPhase", [](Tables& tables) { tables["enemy-spawn"]["p0"]["index"] = 5; },
                 "Json/enemy-spawn: key \"index\": no record with index 0"},
        Breakage{"NoStartingShip", [](Tables& tables) { tables["ship"]["s1"]["index"] = 3; },
                 "Json/ship: key \"index\": no record with index 1"},
        Breakage{"NoStartingPlanet", [](Tables& tables) { tables["planet"].erase("earth"); },
                 "Json/planet: key \"index\": no record with index 1"},
        Breakage{"MissingSound", [](Tables& tables) { tables["sound"].erase("explosion_p"); },
                 "Json/sound: record \"explosion_p\": missing"},
        Breakage{"UnknownTutorialEnemy", [](Tables& tables) { tables["tutorial"]["tuto_2"]["spawnEnemy"] = "ufo"; },
                 "Json/tutorial: record \"tuto_2\": key \"spawnEnemy\": unknown enemy id \"ufo\""},
        Breakage{"NoFirstStep",
                 [](Tables& tables) {
                     // Copies the step under another id before erasing it, so its content stays in
                     // the table and the missing id "tuto_1" is the one thing to report.
                     tables["tutorial"]["tuto_0"] = tables["tutorial"]["tuto_1"];
                     tables["tutorial"].erase("tuto_1");
                 },
                 "Json/tutorial: record \"tuto_1\": missing"},
        Breakage{"UnknownNextStep", [](Tables& tables) { tables["tutorial"]["tuto_2"]["nextTutoId"] = "tuto_3"; },
                 "Json/tutorial: record \"tuto_2\": key \"nextTutoId\": unknown step \"tuto_3\""},
        Breakage{"StepCycle", [](Tables& tables) { tables["tutorial"]["tuto_2"]["nextTutoId"] = "tuto_1"; },
                 "Json/tutorial: record \"tuto_2\": key \"nextTutoId\": \"tuto_1\" was already visited"},
        Breakage{"SelfLoop", [](Tables& tables) { tables["tutorial"]["tuto_1"]["nextTutoId"] = "tuto_1"; },
                 "Json/tutorial: record \"tuto_1\": key \"nextTutoId\": \"tuto_1\" was already visited"},
        Breakage{"TutorialCaptionMissingInEnglish", [](Tables& tables) { tables["caption-en"].erase("tuto_2_b"); },
                 "Json/caption-en: key \"tuto_2_b\": missing, used by Json/tutorial record \"tuto_2\""},
        Breakage{"UiCaptionMissingInKorean", [](Tables& tables) { tables["caption-kr"].erase("ui_ok"); },
                 "Json/caption-kr: key \"ui_ok\": missing, used by the UI"},
        Breakage{"NoEnemyAngles", [](Tables& tables) { tables["setting"]["enemySpawnAngles"] = ""; },
                 "Json/setting: key \"enemySpawnAngles\": empty"},
        Breakage{"NoItemAngles", [](Tables& tables) { tables["setting"]["itemSpawnAngles"] = nullptr; },
                 "Json/setting: key \"itemSpawnAngles\": empty"},
        Breakage{"MissingImageTable", [](Tables& tables) { tables.erase("image-en"); },
                 "Json/image-en: table resource not found"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace og

// orbitguard --check-tables DIR from the outside: exit code and one line per problem.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "data/CleanTables.h"
#include "support/Process.h"
#include "support/TableDir.h"
#include "support/TempDir.h"
#include "ui/CaptionIds.h"

namespace og {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The fixture set with every caption the UI shows, which the command checks.
test::Tables CommandTables() {
    test::Tables tables = test::CleanTables();
    // The clean set's captions serve only its tutorial, so each UI id is added in both languages.
    // Without this the command would report missing captions on top of whatever a test breaks.
    for (const std::string_view id : CaptionId::kAll) {
        tables["caption-kr"][std::string(id)] = "kr:" + std::string(id);
        tables["caption-en"][std::string(id)] = "en:" + std::string(id);
    }
    return tables;
}

class CheckTablesCommandTest : public ::testing::Test {
protected:
    // Gives back the exit code and the captured output of one finished run of the built binary, so
    // a test writes its tables before calling this.
    test::ProcessResult Run(const std::vector<std::string>& args) {
        return test::RunProcess(ORBITGUARD_BINARY, args, _dir.path());
    }

    // Declared before _tables, whose initializer uses its path; members are built in this order.
    test::TempDir _dir;
    test::TableDir _tables{_dir.path() / "assets"};
};

TEST_F(CheckTablesCommandTest, CleanTablesExitZero) {
    test::WriteTables(_tables, CommandTables());
    const auto r = Run({"--check-tables", _tables.root().string()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("sound"));
    // Problem lines begin with the table's path, "Json/...", so its absence means that no problem
    // was listed.
    EXPECT_THAT(r.out, Not(HasSubstr("Json/")));
}

TEST_F(CheckTablesCommandTest, BrokenTablesExitOneWithALinePerProblem) {
    test::Tables tables = CommandTables();
    // Three independent breaks in three tables. The last leaves p0 with one rate for its two
    // enemies, "rock,medic".
    tables["sound"].erase("weapon");
    tables["caption-en"].erase(std::string(CaptionId::kOk));
    tables["enemy-spawn"]["p0"]["spawnRates"] = "1";
    test::WriteTables(_tables, tables);
    const auto r = Run({"--check-tables", _tables.root().string()});
    EXPECT_EQ(r.exitCode, 1);
    // The whole output is compared, so the order of the lines is fixed too: spawn, sound, caption,
    // which is not the order of the breaks above.
    EXPECT_EQ(r.out,
              "Json/enemy-spawn: record \"p0\": key \"spawnRates\": 1 rate for 2 enemies; they pair up position for "
              "position\nJson/sound: record \"weapon\": missing; the game plays this sound\n"
              "Json/caption-en: key \"ok\": missing, used by the UI\n");
}

TEST_F(CheckTablesCommandTest, MissingFolderExitsOne) {
    const auto r = Run({"--check-tables", (_dir.path() / "nowhere").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr("nowhere: not a directory"));
}

TEST_F(CheckTablesCommandTest, AnUnreadableTableIsToldApartFromAMissingOne) {
    // Only root may switch to another user, and root itself could read the file whatever its
    // permissions say.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the command as nobody, for whom the file is unreadable";
    test::WriteTables(_tables, CommandTables());
    const auto ship = _tables.root() / "Json" / "ship.json";
    std::filesystem::permissions(ship, std::filesystem::perms::none);
    // The temporary folder is opened so that nobody can walk down to the table; the refusal then
    // comes from ship.json alone.
    std::filesystem::permissions(_dir.path(), std::filesystem::perms::all);
    const auto r = test::RunProcess(
        "/bin/sh",
        {"-c", "setpriv --reuid=nobody --regid=nogroup --clear-groups '" + std::string(ORBITGUARD_BINARY) +
                   "' --check-tables '" + _tables.root().string() + "'"},
        _dir.path());
    // The shell passes on the status of its last command, so this is the exit code of the command
    // itself.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr("Json/ship: " + ship.string() + " exists but cannot be read"));
}

}  // namespace
}  // namespace og

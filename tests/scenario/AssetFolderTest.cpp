// Where the game finds its assets: the option, then the variable, then beside the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetFolder.h"
#include "support/TempDir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// Checks the order in which FindAssetFolder tries its sources and the wording of its errors. The
// environment value and the program's folder go in as plain arguments, so the tests neither read
// nor change the real environment. Each test builds the folders it needs under its own temp
// folder. Tests of a successful search compare the returned path, and tests of a failed one go
// through Message, which turns the exception into text.
class AssetFolderTest : public ::testing::Test {
protected:
    // A complete assets folder at `relative` under the temp folder.
    fs::path MakeAssets(const fs::path& relative) {
        const fs::path folder = dir.path() / relative;
        for (const char* sub : {"Config", "Json", "Sprites", "Sounds"}) fs::create_directories(folder / sub);
        // The folders must exist by now, as an ofstream does not create the Config folder it
        // writes into.
        for (const char* file : {"Config/app.json", "Config/online.json", "Config/services.json"})
            std::ofstream(folder / file) << "{}";
        return folder;
    }
    std::string Message(const std::optional<std::string>& option, const char* environment, const fs::path& exe) {
        try {
            FindAssetFolder(option, environment, exe);
        } catch (const AssetFolderError& e) {
            return e.what();
        }
        // A search that wrongly succeeds gives this text, so the comparison in the calling test
        // fails readably.
        return "no error";
    }
    test::TempDir dir;
};

TEST_F(AssetFolderTest, TheBuildTreeThenTheInstalledLayoutBesideTheProgram) {
    const fs::path installed = MakeAssets("usr/share/orbitguard");
    EXPECT_EQ(FindAssetFolder(std::nullopt, nullptr, dir.path() / "usr/bin"), installed);
    // The installed folder is still there, so the next check shows that bin/assets wins over
    // share/orbitguard. The empty variable counts as unset, like the null one above.
    const fs::path buildTree = MakeAssets("usr/bin/assets");
    EXPECT_EQ(FindAssetFolder(std::nullopt, "", dir.path() / "usr/bin"), buildTree);
}

TEST_F(AssetFolderTest, TheOptionBeatsTheVariableWhichBeatsTheProgramsPlace) {
    MakeAssets("bin/assets");
    const fs::path fromVariable = MakeAssets("variable");
    const fs::path fromOption = MakeAssets("option");
    const fs::path exe = dir.path() / "bin";
    EXPECT_EQ(FindAssetFolder(fromOption.string(), fromVariable.c_str(), exe), fromOption);
    EXPECT_EQ(FindAssetFolder(std::nullopt, fromVariable.c_str(), exe), fromVariable);
}

TEST_F(AssetFolderTest, AGivenFolderIsNeverPassedOverForAnother) {
    MakeAssets("bin/assets");
    const fs::path partial = MakeAssets("partial");
    // Only Sounds goes, while a complete bin/assets stands ready: the search must report the gap
    // and not fall back.
    fs::remove_all(partial / "Sounds");
    EXPECT_EQ(Message(std::nullopt, partial.c_str(), dir.path() / "bin"),
              "the assets folder " + partial.string() +
                  " (from ORBITGUARD_ASSETS) lacks Sounds; give the assets folder with --assets DIR or the "
                  "ORBITGUARD_ASSETS variable");
}

TEST_F(AssetFolderTest, NothingBesideTheProgramNamesWhereItLooked) {
    const fs::path exe = dir.path() / "opt/bin";
    EXPECT_EQ(Message(std::nullopt, nullptr, exe),
              "no assets folder found in " + (exe / "assets").string() + " or " +
                  (dir.path() / "opt/share/orbitguard").string() +
                  "; give the assets folder with --assets DIR or the ORBITGUARD_ASSETS variable");
}

}  // namespace
}  // namespace og

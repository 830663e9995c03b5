// The program's command line from the outside: number checks, the version, where the assets
// are found, and what a default run says about the cloud.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

// Runs the built program as a child process and judges it by its exit code, its two output streams
// and the files it leaves. The tests pass their arguments through Run and keep the data directory
// inside the fixture's temp folder, so one test's saved data does not reach another. Refused
// numbers are a table of parameterised cases. The options printed by --help and those in the
// README are parsed into two sets and compared, which makes an option added to only one of them
// fail.
class CommandLineRunTest : public ::testing::Test {
protected:
    test::ProcessResult Run(std::vector<std::string> args) {
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    test::TempDir dir;
};

struct NumberCase {
    std::vector<std::string> args;
    std::string message;  // the whole first line of stderr
};

// Joins the fixture, for Run, with the parameter interface, for GetParam, so one test body serves
// each case in the table below.
class NumberOptionTest : public CommandLineRunTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberOptionTest, IsRefusedWithExitCode2AndAPlainMessage) {
    const auto r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    // Only the first line has to match, so more text may follow it. Without a newline, find
    // returns npos and substr takes the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), GetParam().message) << r.err;
}

const std::string kFramesExpected = "orbitguard: --frames: expected a whole number of at least 1";
const std::string kSeedExpected = "orbitguard: --seed: expected a whole number (0 or more)";
// A sign, letters, a fraction or an exponent gets the "expected" text, while a number of digits
// alone that is out of range gets its own message. 18446744073709551616 is 2^64, one above the
// largest unsigned 64-bit value. Zero is refused for --frames only.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberOptionTest,
    ::testing::Values(NumberCase{{"--frames", "0"}, kFramesExpected}, NumberCase{{"--frames", "-5"}, kFramesExpected},
                      NumberCase{{"--frames", "abc"}, kFramesExpected},
                      NumberCase{{"--frames", "2.5"}, kFramesExpected},
                      NumberCase{{"--frames", "18446744073709551616"},
                                 "orbitguard: --frames: 18446744073709551616 is too large (at most "
                                 "18446744073709551615)"},
                      NumberCase{{"--seed", "-1"}, kSeedExpected}, NumberCase{{"--seed", "1e3"}, kSeedExpected},
                      NumberCase{{"--seed", "99999999999999999999"},
                                 "orbitguard: --seed: 99999999999999999999 is too large (at most "
                                 "18446744073709551615)"}));

TEST_F(CommandLineRunTest, TheLargestSeedIsTaken) {
    // This is 2^64 - 1, the limit quoted in the messages above, so the limit itself is accepted.
    const auto r = Run({"--headless", "--frames", "1", "--seed", "18446744073709551615", "--data-dir", Path("d")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The options of --help and the README's table of options, each a set of names.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> names;
    // Takes the first option of an indented line, with or without "-h," directly before it: "
    // -h,--help" gives "--help". Options mentioned later in a description are not picked up.
    const std::regex option(R"(^\s+(?:-h,)?(--[a-z-]+))");
    std::istringstream lines(help);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, m, option)) names.insert(m[1]);
    return names;
}

std::set<std::string> ReadmeOptions() {
    // The README is looked up beside the assets folder. The macro's path must not end in a slash,
    // or parent_path would only strip the slash.
    const std::string readme = test::ReadFile(std::filesystem::path(ORBITGUARD_ASSETS_DIR).parent_path() / "README.md");
    const size_t start = readme.find("## Command line");
    // The section ends at the next "## " heading or, if there is none, at the end of the file,
    // where substr clamps the length. Searching from start + 1 keeps the search past this
    // heading's own start. If the heading is renamed, substr throws and the test fails.
    const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    std::set<std::string> names;
    const std::regex row(R"(^\| `(--[a-z-]+))");
    std::istringstream lines(section);
    std::smatch m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, m, row)) names.insert(m[1]);
    return names;
}

TEST_F(CommandLineRunTest, HelpListsTheOptionsOfTheReadmesTable) {
    const auto r = Run({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    const std::set<std::string> help = HelpOptions(r.out);
    // Two empty sets would compare equal, so this first proves that the help text was really
    // parsed.
    EXPECT_TRUE(help.contains("--headless") && help.contains("--help")) << r.out;
    EXPECT_EQ(help, ReadmeOptions());
}

TEST_F(CommandLineRunTest, VersionPrintsTheNameAndTheBuildsVersion) {
    const auto r = Run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("orbitguard ") + ORBITGUARD_VERSION + "\n");
}

// The shipped online settings name no cloud: nothing is asked of one and nothing is an error.
TEST_F(CommandLineRunTest, ADefaultRunLogsNoErrorAndSaysHowToTurnHouseAdsOn) {
    const auto r = Run({"--headless", "--frames", "300", "--seed", "1", "--data-dir", Path("d")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    const std::string line = "house ads are off: the online settings configure no cloud";
    const size_t first = r.out.find(line);
    ASSERT_NE(first, std::string::npos) << r.out;
    // Searching on from one past the first match finds a second copy, if there is one.
    EXPECT_EQ(r.out.find(line, first + 1), std::string::npos) << "said once";
    EXPECT_NE(r.out.find("scripts/local-cloud.sh start"), std::string::npos) << r.out;
}

TEST_F(CommandLineRunTest, AssetsFromTheOptionOrTheVariableMustBeAFolderOfAssets) {
    // With only Json present, the message must list the other required parts. For Config it names
    // the three files, not the folder.
    std::filesystem::create_directories(dir.path() / "partial" / "Json");
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::string missing = Path("missing");
    const std::string partial = Path("partial");
    const std::vector<Case> cases{
        {{"--assets", missing}, "the assets folder " + missing + " (from --assets) does not exist"},
        {{"--assets", partial},
         "the assets folder " + partial +
             " (from --assets) lacks Config/app.json, Config/online.json, Config/services.json, Sprites, Sounds"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", Path("d")});
        const auto r = Run(args);
        // A bad assets folder exits with 1, unlike a bad option value, which exits with 2.
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--assets DIR or the ORBITGUARD_ASSETS variable"), std::string::npos) << r.err;
        // Both cases share this data path, so a folder created by the first would also fail the
        // second.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "d")) << "nothing started";
    }
}

TEST_F(CommandLineRunTest, TheShippedAssetsGivenByTheOptionPlay) {
    const auto r = Run({"--assets", ORBITGUARD_ASSETS_DIR, "--headless", "--frames", "30", "--data-dir", Path("d")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace og

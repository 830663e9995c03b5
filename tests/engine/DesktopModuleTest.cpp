// The window backend is a module the program opens only for a window, and the web library is
// opened only for a request: a headless or offline start loads neither, nor libcrypto.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/SdlTestSupport.h"
#include "engine/backend/desktop/DesktopModule.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

// Two kinds of check share this file. The first calls the loader in this process on made-up
// directory trees, and this helper turns the outcome into text: the message of a
// DesktopModuleMissing, or "loaded"; other exceptions pass through and fail the test. The second
// runs the real program as a child process with the dynamic loader's tracing on, then searches the
// trace for libraries that must or must not appear.
std::string LoadFailure(const std::filesystem::path& executableDir) {
    try {
        engine::LoadDesktopBackend(executableDir, {});
    } catch (const engine::DesktopModuleMissing& e) {
        return e.what();
    }
    return "loaded";
}

TEST(DesktopModuleTest, WithNoModuleTheErrorNamesEveryPlaceLookedIn) {
    og::test::TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    // The order in the message matters: the directory of the program comes first, then
    // lib/orbitguard beside that directory.
    EXPECT_EQ(LoadFailure(bin), "no window module found at " + (bin / "orbitguard-desktop.so").string() + " or " +
                                    (dir.path() / "lib/orbitguard/orbitguard-desktop.so").string());
}

TEST(DesktopModuleTest, AFileThatIsNoLibraryIsRefusedWithTheLoadersReason) {
    og::test::TempDir dir;
    const auto lib = dir.path() / "lib" / "orbitguard";
    std::filesystem::create_directories(lib);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(lib / "orbitguard-desktop.so") << "not a shared object\n";
    std::filesystem::create_directories(dir.path() / "bin");
    const std::string failure = LoadFailure(dir.path() / "bin");
    // Just the beginning is compared, since the reason that follows comes from the system's loader
    // and its wording can differ.
    EXPECT_TRUE(failure.starts_with("cannot load the window module: " + (lib / "orbitguard-desktop.so").string()))
        << failure;
}

struct StartCase {
    const char* name;
    std::vector<std::string> args;
    const char* videoDriver;  // nullptr: no display at all
    // Parts of file names, so "libSDL2" also matches a name with a version after it.
    std::vector<std::string> loaded;
    std::vector<std::string> notLoaded;
};

class StartupLibrariesTest : public ::testing::TestWithParam<StartCase> {};

// Whether the loader's log names a mapped file whose name holds `library`.
bool Mapped(const std::string& loaderLog, const std::string& library) {
    // Each "file=" starts a name that runs up to the next space, and 5 is the length of that
    // marker. Only this name is searched, so a library mentioned elsewhere on the line does not
    // count. If no space follows, substr stops at the end of the log.
    for (size_t at = loaderLog.find("file="); at != std::string::npos; at = loaderLog.find("file=", at + 1)) {
        const size_t start = at + 5;
        if (loaderLog.substr(start, loaderLog.find(' ', start) - start).find(library) != std::string::npos) return true;
    }
    return false;
}

// The dynamic loader's own account (LD_DEBUG=files) of every object it maps, at start or later.
TEST_P(StartupLibrariesTest, AStartLoadsOnlyWhatItUses) {
    const StartCase& c = GetParam();
    og::test::TempDir dir;
    // The child inherits this and writes its trace to standard error, which is why run.err is
    // searched below.
    ScopedEnv debug{"LD_DEBUG", "files"};
    ScopedEnv display{"DISPLAY", std::nullopt};
    ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
    ScopedEnv video{"SDL_VIDEODRIVER", c.videoDriver ? std::optional<std::string>(c.videoDriver) : std::nullopt};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    std::vector<std::string> args = c.args;
    args.insert(args.end(),
                {"--frames", "2", "--offline", "--signin", "accept", "--data-dir", (dir.path() / "data").string()});
    const auto run = og::test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    // The trace is long, so a failure shows just its last 4000 characters.
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    // Guards the checks for absent libraries, which a program that stopped early would pass
    // without proving anything.
    ASSERT_NE(run.out.find("ran 2 frames"), std::string::npos) << run.out;
    for (const std::string& library : c.loaded) EXPECT_TRUE(Mapped(run.err, library)) << library << " was not loaded";
    for (const std::string& library : c.notLoaded) EXPECT_FALSE(Mapped(run.err, library)) << library << " was loaded";
}

// Without a display and without --headless the program must load as little as a headless start.
// The window case uses SDL's dummy driver, so it needs no real display.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartupLibrariesTest,
    ::testing::Values(
        StartCase{
            "Headless", {"--headless"}, nullptr, {}, {"libSDL2", "orbitguard-desktop.so", "libcurl", "libcrypto"}},
        StartCase{"NoDisplay", {}, nullptr, {}, {"libSDL2", "orbitguard-desktop.so", "libcurl", "libcrypto"}},
        StartCase{"Window",
                  {"--window", "540x960"},
                  "dummy",
                  {"orbitguard-desktop.so", "libSDL2", "libfontconfig"},
                  {"libcurl", "libcrypto"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enginetest

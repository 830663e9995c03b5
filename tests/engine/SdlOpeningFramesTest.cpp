// The window's first frames of the game scene: covered by the opening fade from the first
// one, so the lobby never flashes before it; the lobby shows once the fade has cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

TEST(SdlOpeningFramesTest, TheLobbyNeverShowsBeforeTheOpeningFadeCoversIt) {
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    og::test::TempDir dir;
    const auto brightness = [&](int frames) {
        const auto shot = dir.path() / ("frame" + std::to_string(frames) + ".png");
        const auto run = og::test::RunProcess(
            ORBITGUARD_BINARY,
            {"--window", "540x960", "--offline", "--seed", "1", "--frames", std::to_string(frames), "--screenshot",
             shot.string(), "--data-dir", (dir.path() / ("data" + std::to_string(frames))).string()},
            dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Picture picture(shot);
        EXPECT_TRUE(picture.loaded());
        const Rgb start = picture.At(270, 646);  // the lobby's Start button
        return std::max({start.r, start.g, start.b});
    };
    // Frame 1 is the pre-game screen; 2 and 3 the game scene under its opening fade.
    EXPECT_LT(brightness(2), 70);
    EXPECT_LT(brightness(3), 70);
    EXPECT_GT(brightness(60), 150) << "the lobby once the fade has cleared";
}

}  // namespace
}  // namespace enginetest

// A window whose sound cannot open plays silent: a driver SDL does not know warns as a
// missing device does, and the window still opens.

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace enginetest {
namespace {

bool WarnedNoSound(const engine::LogCapture& log) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.starts_with("No sound: cannot open the audio output"))
            return true;
    return false;
}

TEST(SdlAudioFallbackTest, AnUnknownAudioDriverGivesASilentWindowAndTheNoSoundWarning) {
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "no-such-driver"};
    engine::LogCapture log;
    engine::Runtime runtime;  // the window installs its font and effects in it
    engine::SdlBackend backend;
    EXPECT_EQ(backend.audioDevice(), nullptr);
    EXPECT_TRUE(WarnedNoSound(log));
}

TEST(SdlAudioFallbackTest, TheDummyDriverStillSounds) {
    DummyDrivers drivers;
    engine::LogCapture log;
    engine::Runtime runtime;  // the window installs its font and effects in it
    engine::SdlBackend backend;
    EXPECT_NE(backend.audioDevice(), nullptr);
    EXPECT_FALSE(WarnedNoSound(log));
}

}  // namespace
}  // namespace enginetest

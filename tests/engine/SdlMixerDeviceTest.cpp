// The SDL2_mixer sound device on the dummy audio driver, which plays in real time: which
// channels sound, stop and end, volume and mute as the mixer holds them, bad files.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlMixerDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"
#include "support/WavBuilder.h"

namespace enginetest {
namespace {

using engine::kEffectChannels;
using engine::kMusicChannel;

// SDL audio is started in SetUp and shut down in TearDown. Each test keeps its device as a local
// variable, so it is destroyed before SDL_Quit runs; a device held as a fixture member would
// outlive SDL.
class SdlMixerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        og::test::WavBuilder::Pcm16(8000, 400).Write(dir.path() / "blip.wav");    // 0.05 s
        og::test::WavBuilder::Pcm16(8000, 40000).Write(dir.path() / "long.wav");  // 5 s
        blip = std::make_shared<engine::AudioClip>("Sounds/blip", dir.path() / "blip.wav");
        longClip = std::make_shared<engine::AudioClip>("Sounds/long", dir.path() / "long.wav");
    }
    void TearDown() override { SDL_Quit(); }

    DummyDrivers drivers;
    og::test::TempDir dir;
    std::shared_ptr<const engine::AudioClip> blip;
    std::shared_ptr<const engine::AudioClip> longClip;
};

TEST_F(SdlMixerDeviceTest, EachChannelPlaysAndStopsOnItsOwn) {
    engine::SdlMixerDevice device;
    // Channel 0 is the music and 1 to kEffectChannels are the effects, hence the inclusive bound.
    for (int c = 0; c <= kEffectChannels; ++c) EXPECT_FALSE(device.IsPlaying(c)) << c;
    device.Start(kMusicChannel, longClip, true);
    for (int c = 1; c <= kEffectChannels; ++c) device.Start(c, longClip, false);
    for (int c = 0; c <= kEffectChannels; ++c) EXPECT_TRUE(device.IsPlaying(c)) << "all sixteen at once: " << c;

    // The first and last effect channels are stopped, where a numbering off by one would silence
    // the music or miss the end of the range.
    device.Stop(1);
    device.Stop(kEffectChannels);
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_FALSE(device.IsPlaying(kEffectChannels));
    EXPECT_TRUE(device.IsPlaying(kMusicChannel)) << "effect channel 1 is not the music";
    EXPECT_TRUE(device.IsPlaying(2));
    device.Stop(kMusicChannel);
    EXPECT_FALSE(device.IsPlaying(kMusicChannel));
    EXPECT_TRUE(device.IsPlaying(2));
}

TEST_F(SdlMixerDeviceTest, AClipEndsByItselfUnlessItLoops) {
    engine::SdlMixerDevice device;
    device.Start(3, blip, false);
    device.Start(4, blip, true);
    device.Start(kMusicChannel, blip, false);
    EXPECT_TRUE(device.IsPlaying(3));
    // Real time has to pass here, as the mixer plays on its own clock. 400 ms is eight times the
    // clip's 50 ms, which leaves room for buffering.
    SDL_Delay(400);
    EXPECT_FALSE(device.IsPlaying(3));
    EXPECT_FALSE(device.IsPlaying(kMusicChannel));
    EXPECT_TRUE(device.IsPlaying(4));
    device.Start(4, blip, false);  // replaces the loop
    SDL_Delay(400);
    EXPECT_FALSE(device.IsPlaying(4));
}

// Channels play at half the mixer's scale, the headroom the limiter brings back up.
TEST_F(SdlMixerDeviceTest, VolumeAndMuteReachTheMixer) {
    // Full volume is half of MIX_MAX_VOLUME, 128 / 2 = 64, so 0.5 gives 32 and 0.25 gives 16.
    engine::SdlMixerDevice device;
    device.Start(2, longClip, true);
    device.SetVolume(2, 0.5f);
    EXPECT_EQ(device.mixerVolume(2), 32);
    device.SetMuted(2, true);
    EXPECT_EQ(device.mixerVolume(2), 0);
    EXPECT_TRUE(device.IsPlaying(2)) << "a muted channel keeps playing";
    // A volume set while muted is remembered but not passed on; unmuting then brings out 16, not
    // the earlier 32.
    device.SetVolume(2, 0.25f);
    EXPECT_EQ(device.mixerVolume(2), 0) << "still muted";
    device.SetMuted(2, false);
    EXPECT_EQ(device.mixerVolume(2), 16);
    // Volumes above 1 are clamped, so 7 gives the same 64 as an untouched channel.
    device.SetVolume(2, 7.0f);
    EXPECT_EQ(device.mixerVolume(2), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(device.mixerVolume(5), MIX_MAX_VOLUME / 2) << "other channels untouched";

    // The volume is set before any music has started, and Start must not reset it.
    device.SetVolume(kMusicChannel, 0.5f);
    device.Start(kMusicChannel, longClip, true);
    EXPECT_EQ(device.mixerVolume(kMusicChannel), 32) << "a new piece of music keeps the volume";
}

TEST_F(SdlMixerDeviceTest, ChannelsOutsideTheSixteenAreRefused) {
    engine::SdlMixerDevice device;
    // The numbers just outside either end of the range. The clip is a good one, so the exception
    // can only be about the channel.
    for (int c : {-1, kEffectChannels + 1}) {
        EXPECT_THROW(device.Start(c, blip, false), std::out_of_range);
        EXPECT_THROW(device.Stop(c), std::out_of_range);
        EXPECT_THROW(device.SetVolume(c, 1), std::out_of_range);
        EXPECT_THROW(device.SetMuted(c, true), std::out_of_range);
        EXPECT_THROW((void)device.IsPlaying(c), std::out_of_range);
    }
}

TEST_F(SdlMixerDeviceTest, AFileTheMixerCannotReadIsReportedByPathOnce) {
    engine::SdlMixerDevice device;
    og::test::WavBuilder::Pcm16(8000, 400).Write(dir.path() / "gone.wav");
    auto clip = std::make_shared<engine::AudioClip>("Sounds/gone", dir.path() / "gone.wav");
    // The file goes after the clip is built, so the failure comes when the device is asked to play
    // it.
    std::filesystem::remove(dir.path() / "gone.wav");
    engine::LogCapture capture;
    device.Start(6, clip, false);
    device.Start(6, clip, false);
    device.Start(kMusicChannel, clip, false);
    EXPECT_FALSE(device.IsPlaying(6));
    EXPECT_FALSE(device.IsPlaying(kMusicChannel));
    const std::string path = (dir.path() / "gone.wav").string();
    // Three starts give two lines: the repeat on channel 6 is silent, while music reports the same
    // file separately in its own words.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    // rfind with position 0 matches at the start only, which leaves the mixer's own reason after
    // the colon free to vary.
    EXPECT_EQ(capture.Lines()[0].text.rfind("Cannot play sound " + path + ": ", 0), 0u) << capture.Lines()[0].text;
    EXPECT_EQ(capture.Lines()[1].text.rfind("Cannot play music " + path + ": ", 0), 0u) << capture.Lines()[1].text;
}

TEST_F(SdlMixerDeviceTest, TheRuntimesSourcesSoundThroughTheMixer) {
    // Declared before the runtime, which holds a pointer to it, so the device is destroyed after
    // the runtime.
    engine::SdlMixerDevice device;
    engine::Runtime rt;
    rt.audio().SetDevice(&device);
    auto& music = rt.CreateObject("Music").AddComponent<engine::AudioSource>();
    music.SetMusic(true);
    music.SetLoop(true);
    music.SetClip(longClip);
    auto& shot = rt.CreateObject("Shot").AddComponent<engine::AudioSource>();
    shot.SetClip(blip);
    music.Play();
    shot.Play();
    rt.Step(1.0f / 60);
    EXPECT_TRUE(device.IsPlaying(kMusicChannel));
    // With -1, Mix_Playing counts all playing effect channels and leaves out music, so the 1 is
    // the shot.
    EXPECT_EQ(Mix_Playing(-1), 1) << "one effect channel sounds";
    music.SetMute(true);
    EXPECT_EQ(device.mixerVolume(kMusicChannel), 0);
    // The delay lets the 50 ms blip run out on the mixer; the step after it gives the runtime a
    // chance to notice.
    SDL_Delay(300);
    rt.Step(0.3f);
    EXPECT_FALSE(shot.isPlaying()) << "the blip ended on the mixer's clock";
    EXPECT_TRUE(music.isPlaying());
    rt.audio().SetDevice(nullptr);
    EXPECT_FALSE(device.IsPlaying(kMusicChannel)) << "switching devices stops what played";
}

}  // namespace
}  // namespace enginetest

// Audio sources on the headless device: a sound lasts exactly its clip's length in unscaled
// time, delays wait in unscaled time, loops go on until stopped, and mute, volume and the
// channel pool reach the device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Backend.h"
#include "support/TempDir.h"
#include "support/WavBuilder.h"

namespace enginetest {
namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioSource;
using engine::HeadlessAudioDevice;
using engine::kEffectChannels;
using engine::kMusicChannel;
using engine::LogCapture;
using engine::LogLevel;
using og::test::WavBuilder;

// Plays short generated clips through sources and watches the channels of the headless device
// while the runtime is stepped by hand. A source asks for a channel when its sound starts, and
// each step moves the device's time on. In these tests the first effect lands on channel 1, which
// is why most checks look there. The later tests swap in a counting device, first directly and
// then through a backend's main loop.
class AudioSourceTest : public RuntimeTest {
protected:
    // Declared before halfSecond, whose initialiser already writes a file into it.
    og::test::TempDir dir;
    // kFrame is 1/16 s: this clip lasts exactly eight frames.
    std::shared_ptr<const AudioClip> halfSecond = Clip("half", 16000, 8000);

    // Builds the clip straight from its file, without an assets root; the resource path serves in
    // messages. The length is frames over rate.
    std::shared_ptr<const AudioClip> Clip(const std::string& name, uint32_t rate, size_t frames) {
        const auto file = dir.path() / (name + ".wav");
        WavBuilder::Pcm16(rate, frames).Write(file);
        return std::make_shared<const AudioClip>("Sounds/" + name, file);
    }
    // The name matters only for warnings, which mention the object. The runtime holds the
    // component and the caller gets a reference.
    AudioSource& Source(const std::shared_ptr<const AudioClip>& clip, const std::string& name = "speaker") {
        AudioSource& source = rt.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
    // Gives the headless device even while another one is installed, so a test can check that it
    // fell silent.
    HeadlessAudioDevice& device() { return rt.audio().headlessDevice(); }
    // The number of frames after the current one during which `source` still plays.
    int FramesPlaying(AudioSource& source, int limit = 1000) {
        int frames = 0;
        // The step on which the sound ends is not counted. The limit keeps a sound that never ends
        // from hanging the test; the result is then the limit itself.
        for (; frames < limit; ++frames) {
            rt.Step(kFrame);
            if (!source.isPlaying()) break;
        }
        return frames;
    }
};

TEST_F(AudioSourceTest, ASoundEndsOnTheFrameItsLengthHasPassed) {
    // Moves the clock off zero first, so the end has to be measured from the start of the sound.
    Steps(3);
    AudioSource& source = Source(halfSecond);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesPlaying(source), 7) << "plays this frame and seven more: 8 x 1/16 s";
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheStartOnTheSameChannel) {
    AudioSource& source = Source(halfSecond);
    source.Play();
    Steps(5);
    source.Play();
    // A second start on channel 1 with channel 2 idle shows that the source reused its channel.
    // Without the restart only two more frames would have counted.
    EXPECT_EQ(device().channel(1).starts, 2);
    EXPECT_FALSE(device().IsPlaying(2));
    EXPECT_EQ(FramesPlaying(source), 7) << "a whole length from the second start";
}

TEST_F(AudioSourceTest, AtSixtyFramesASecondTheEndIsFrameExactToo) {
    AudioSource& source = Source(Clip("quarter", 44100, 11025));
    rt.Step(engine::HeadlessBackend::kFrameDelta);
    source.Play();
    int frames = 0;
    // 1/60 has no exact binary form, so fifteen added frames may miss 0.25 s by a rounding error.
    // The sound must still end on the fifteenth frame, neither one early nor one late.
    while (source.isPlaying() && frames < 100) {
        rt.Step(engine::HeadlessBackend::kFrameDelta);
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "0.25 s is fifteen sixtieths";
}

TEST_F(AudioSourceTest, SoundsKeepTimeWhileTheGameIsPaused) {
    AudioSource& source = Source(halfSecond);
    source.Play();
    // A time scale of zero stops scaled time; the sound still ends after its usual eight frames.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(FramesPlaying(source), 7);

    // 0.25 s are four frames, so the count of starts must still be 1 after three.
    source.PlayDelayed(0.25f);
    Steps(3);
    EXPECT_EQ(device().channel(1).starts, 1) << "the delay has not passed yet";
    rt.Step(kFrame);
    EXPECT_EQ(device().channel(1).starts, 2) << "four unscaled frames later";
}

TEST_F(AudioSourceTest, ADelayedSoundWaitsThenPlaysItsWholeLength) {
    AudioSource& source = Source(halfSecond);
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.isPlaying()) << "waiting counts as playing";
    // The source reports a wait as playing, but the device hears of the sound only when the delay
    // is over.
    EXPECT_FALSE(device().IsPlaying(1));
    Steps(3);
    EXPECT_EQ(device().channel(1).starts, 0);
    rt.Step(kFrame);
    EXPECT_TRUE(device().IsPlaying(1));
    // The length runs from the real start, so the wait takes nothing from it.
    EXPECT_EQ(FramesPlaying(source), 7);
}

TEST_F(AudioSourceTest, NoDelayPlaysAtOnceAndStopCancelsAWait) {
    AudioSource& source = Source(halfSecond);
    source.PlayDelayed(0.0f);
    EXPECT_TRUE(device().IsPlaying(1));
    // A negative delay counts as none and restarts the sound at once.
    source.PlayDelayed(-1.0f);
    EXPECT_EQ(device().channel(1).starts, 2);

    source.PlayDelayed(0.125f);
    EXPECT_FALSE(device().IsPlaying(1)) << "a new request replaces the sound";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The delay was two frames; four go by to be past the moment it would have started.
    Steps(4);
    EXPECT_EQ(device().channel(1).starts, 2) << "the cancelled start never comes";
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    AudioSource& source = Source(halfSecond);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(device().channel(1).loop);
    // Forty frames are 2.5 s, five times the clip's length.
    Steps(40);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device().IsPlaying(1));
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilentlyForItsWholeLength) {
    AudioSource& source = Source(halfSecond);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(device().channel(1).muted);
    Steps(2);
    source.SetMute(false);
    EXPECT_FALSE(device().channel(1).muted) << "applies to the sound that plays";
    // Two muted frames and five audible ones make the usual seven, so muting did not hold the
    // sound back.
    EXPECT_EQ(FramesPlaying(source), 5);
}

TEST_F(AudioSourceTest, TheListenerVolumeScalesSourcesThatDoNotIgnoreIt) {
    AudioSource& plain = Source(halfSecond, "plain");
    AudioSource& ignoring = Source(halfSecond, "ignoring");
    ignoring.SetIgnoreListenerVolume(true);
    plain.SetVolume(0.5f);
    ignoring.SetVolume(0.8f);
    // Reaches the device as a product: 0.5 x 0.5 = 0.25 for the plain source, while the ignoring
    // one keeps its 0.8.
    rt.audio().SetListenerVolume(0.5f);
    plain.Play();
    ignoring.Play();
    EXPECT_FLOAT_EQ(device().channel(1).volume, 0.25f);
    EXPECT_FLOAT_EQ(device().channel(2).volume, 0.8f);
    // Held to the range 0 to 1, so 2.0 counts as 1.0; the negative source volume below ends at 0.
    rt.audio().SetListenerVolume(2.0f);
    EXPECT_FLOAT_EQ(rt.audio().listenerVolume(), 1.0f);
    EXPECT_FLOAT_EQ(device().channel(1).volume, 0.5f) << "a change reaches sounds already playing";
    plain.SetVolume(-3.0f);
    EXPECT_FLOAT_EQ(plain.volume(), 0.0f);
    EXPECT_FLOAT_EQ(device().channel(1).volume, 0.0f);
}

TEST_F(AudioSourceTest, FifteenEffectsPlayAtOnceAndAFinishedChannelIsReused) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < kEffectChannels; ++i) {
        // Sources take channels in the order they play, so source i sits on channel i + 1.
        sources.push_back(&Source(halfSecond, "effect" + std::to_string(i)));
        sources.back()->Play();
    }
    for (AudioChannel c = 1; c <= kEffectChannels; ++c) EXPECT_TRUE(device().IsPlaying(c)) << c;

    // 1000 frames at 16000 Hz are 1/16 s, exactly one step.
    const auto shortClip = Clip("short", 16000, 1000);
    AudioSource& extra = Source(shortClip, "extra");
    LogCapture captured;
    extra.Play();
    // With no free channel the sound is dropped; it neither waits nor pushes out another.
    EXPECT_FALSE(extra.isPlaying());
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "Every effect channel is busy; Sounds/short does not play"));

    // Frees channel 4, the only one open to the next sound.
    sources[3]->Stop();
    extra.Play();
    EXPECT_TRUE(extra.isPlaying());
    EXPECT_EQ(device().channel(4).clip, shortClip) << "the stopped source's channel";
    // Ends the short sound while the others are just one frame into their eight, so channel 4 is
    // again the only free one.
    rt.Step(kFrame);
    EXPECT_FALSE(extra.isPlaying()) << "1/16 s";
    sources[3]->Play();
    EXPECT_EQ(device().channel(4).clip, halfSecond) << "a channel whose sound ended is free again";
}

TEST_F(AudioSourceTest, MusicHasItsOwnChannelAndANewMusicReplacesTheOld) {
    AudioSource& title = Source(halfSecond, "title");
    AudioSource& stage = Source(halfSecond, "stage");
    title.SetMusic(true);
    stage.SetMusic(true);
    title.SetLoop(true);
    title.Play();
    EXPECT_TRUE(device().IsPlaying(kMusicChannel));
    EXPECT_FALSE(device().IsPlaying(1));
    stage.Play();
    // Both sources share the one music channel, so the older must see that its sound is gone,
    // although it was looping.
    EXPECT_FALSE(title.isPlaying());
    EXPECT_TRUE(stage.isPlaying());
    // The loop setting comes from the new source and is not left over from the title.
    EXPECT_FALSE(device().channel(kMusicChannel).loop);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    AudioSource& source = Source(halfSecond);
    source.SetLoop(true);
    source.Play();
    source.gameObject().SetActive(false);
    // Switching the object off stops even a loop, and the source stays silent until it is active
    // again.
    EXPECT_FALSE(device().IsPlaying(1));
    LogCapture captured;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "Cannot play a disabled audio source on speaker"));

    source.gameObject().SetActive(true);
    source.PlayDelayed(0.5f);
    rt.Destroy(source.gameObject());
    // Ten frames are 0.625 s, past the 0.5 s delay. The one start counted is the Play at the top.
    Steps(10);
    EXPECT_EQ(device().channel(1).starts, 1) << "a destroyed source's delayed sound never starts";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipIsAWarning) {
    AudioSource& source = Source(halfSecond);
    source.Play();
    source.SetClip(nullptr);
    // Taking the clip away ends the sound at once, on the source and on the device.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device().IsPlaying(1));
    LogCapture captured;
    source.Play();
    EXPECT_TRUE(captured.Contains(LogLevel::Warning, "Audio source on speaker has no clip to play"));
}

// A device that only counts what reaches it.
class CountingDevice final : public engine::AudioDevice {
public:
    void Start(AudioChannel, const std::shared_ptr<const AudioClip>&, bool) override { ++starts; }
    void Stop(AudioChannel) override { ++stops; }
    void SetMuted(AudioChannel, bool) override {}
    void SetVolume(AudioChannel, float) override {}
    // Never reports an end, so a source on this device plays until something stops it.
    bool IsPlaying(AudioChannel) const override { return true; }
    void Advance(double seconds) override { advanced += seconds; }
    int starts = 0;
    int stops = 0;
    double advanced = 0.0;
};

TEST_F(AudioSourceTest, AnInstalledDeviceTakesOverAndPlayingSoundsStop) {
    AudioSource& source = Source(halfSecond);
    source.SetLoop(true);
    source.Play();
    CountingDevice counting;
    // The device is a local that the runtime only points to, so it has to be taken out again
    // before the test ends. Sounds do not move over: the loop stops on the headless device and has
    // to be played again.
    rt.audio().SetDevice(&counting);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device().IsPlaying(1));
    source.Play();
    rt.Step(kFrame);
    EXPECT_EQ(counting.starts, 1);
    // One step advances the installed device once, by the frame's unscaled time.
    EXPECT_DOUBLE_EQ(counting.advanced, kFrame);
    rt.audio().SetDevice(nullptr);
    EXPECT_EQ(&rt.audio().device(), &device());
}

// The least a main loop needs: events never ask to quit, so the frame limit ends the run, and
// every frame lasts 1/16 s.
class SpeakerBackend final : public engine::Backend {
public:
    bool PumpEvents(engine::Runtime&) override { return true; }
    float FrameDelta() override { return 0.0625f; }
    void Render(engine::Runtime&) override {}
    engine::AudioDevice* audioDevice() override { return &device; }
    CountingDevice device;
};

TEST_F(AudioSourceTest, TheMainLoopPlaysThroughTheBackendsDevice) {
    AudioSource& source = Source(halfSecond);
    Recorder& player = AddRecorder(source.gameObject(), "player");
    // Plays from Start, inside the run, when the backend's device is already in place. A sound
    // begun before would be stopped by the change of device.
    player.on["Start"] = [&source] { source.Play(); };
    SpeakerBackend backend;
    engine::RunMainLoop(rt, backend, {3});
    EXPECT_EQ(backend.device.starts, 1);
    // Three frames of 1/16 s, all given to the backend's device.
    EXPECT_DOUBLE_EQ(backend.device.advanced, 3 * 0.0625);
    EXPECT_EQ(&rt.audio().device(), &device()) << "uninstalled when the run ends";
}

}  // namespace
}  // namespace enginetest

// Clips by resource path: found as .wav or .ogg under the assets root, measured once and
// shared, and refused with a logged reason when missing or unreadable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "support/TempDir.h"
#include "support/WavBuilder.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioFormat;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using og::test::WavBuilder;

// Loads clips by resource path from a temporary assets root filled with a good WAV, a good Ogg
// file, a cut WAV and a text file. SetUp writes the files and then points Resources at the
// directory; the tests look at the clip returned or at the logged reason. The root is shared
// static state, so TearDown clears it before the directory goes away.
class AudioClipTest : public ::testing::Test {
protected:
    og::test::TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::filesystem::path sounds = dir.path() / "Sounds";

    void SetUp() override {
        std::filesystem::create_directories(sounds);
        // 8000 frames at 16000 Hz are 0.5 s, the length the tests expect.
        WavBuilder::Pcm16(16000, 8000).Write(sounds / "click.wav");
        std::filesystem::copy_file(
            std::filesystem::path(ORBITGUARD_TESTS_DIR) / "engine" / "audio-data" / "tone-stereo.ogg",
            sounds / "music.ogg");
        // Sixteen bytes: the 12-byte RIFF header and a chunk id, but not the four size bytes that
        // complete a chunk header. That gives the "truncated chunk header" reason.
        std::ofstream(sounds / "broken.wav") << "RIFF....WAVEfmt ";
        std::ofstream(sounds / "notes.txt") << "not a sound";
        Resources::SetRoot(dir.path());
    }
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(AudioClipTest, ClipsAreFoundByExtensionAndMeasured) {
    const auto click = AudioClip::Load("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->format(), AudioFormat::Wav);
    EXPECT_EQ(click->resourcePath(), "Sounds/click");
    EXPECT_EQ(click->file(), sounds / "click.wav");
    EXPECT_DOUBLE_EQ(click->length(), 0.5);

    const auto music = AudioClip::Load("Sounds/music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->format(), AudioFormat::Ogg);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_EQ(music->sampleRate(), 8000u);
    EXPECT_DOUBLE_EQ(music->length(), 0.5);

    const auto written = AudioClip::Load("Sounds/music.ogg");
    ASSERT_NE(written, nullptr) << "a path may carry its extension";
    // Compares the files and not the pointers: both spellings must reach the same file, and
    // whether they share one clip object is left open.
    EXPECT_EQ(written->file(), music->file());
}

TEST_F(AudioClipTest, EachFileIsLoadedOnce) {
    const auto first = AudioClip::Load("Sounds/click");
    // Changing the file afterwards does not reload it: the shared clip stays as measured.
    WavBuilder::Pcm16(16000, 16000).Write(sounds / "click.wav");
    const auto second = AudioClip::Load("Sounds/click");
    // Compares pointers: the second load returns the very same object. Measuring the new file
    // would have given 16000 / 16000 = 1 s.
    EXPECT_EQ(first, second);
    EXPECT_DOUBLE_EQ(second->length(), 0.5);

    // The same path under another assets root is another clip.
    og::test::TempDir other;
    std::filesystem::create_directories(other.path() / "Sounds");
    WavBuilder::Pcm16(16000, 4000).Write(other.path() / "Sounds" / "click.wav");
    Resources::SetRoot(other.path());
    // 4000 frames at 16000 Hz are 0.25 s, so this length can only come from the other root.
    EXPECT_DOUBLE_EQ(AudioClip::Load("Sounds/click")->length(), 0.25);
    Resources::SetRoot(dir.path());
    // Going back to the first root finds the first clip again, although its file now holds a
    // longer sound.
    EXPECT_EQ(AudioClip::Load("Sounds/click"), first);
}

TEST_F(AudioClipTest, MissingAndUnreadableClipsAreNullWithAnError) {
    // Captures across the whole test, so each Contains below looks for a message naming its own
    // path.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No audio clip at Sounds/none"));
    EXPECT_EQ(AudioClip::Load("../Sounds/click"), nullptr) << "outside the assets root";

    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load audio clip Sounds/broken: WAV: truncated chunk header"));
    // The file exists and is named with its extension, so the refusal is about the format and not
    // about a missing file.
    EXPECT_EQ(AudioClip::Load("Sounds/notes.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load audio clip Sounds/notes.txt: not a .wav or .ogg file"));
}

}  // namespace
}  // namespace enginetest

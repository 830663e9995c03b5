// Measuring WAV and Ogg Vorbis files from their headers: good files give rate, channels and
// length; cut, damaged and foreign files are refused with a reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "support/WavBuilder.h"

namespace enginetest {
namespace {

using engine::AudioFileError;
using engine::AudioFileInfo;
using engine::ReadOggVorbisInfo;
using engine::ReadWavInfo;
using og::test::WavBuilder;
using Bytes = std::vector<std::byte>;
using ::testing::HasSubstr;

// Ogg Vorbis files written by sox: "noise.ogg" is 1 s of mono 22050 Hz in four pages,
// "tone-stereo.ogg" 0.5 s of stereo 8000 Hz.
Bytes Fixture(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector here, and the failure shows only in the test using it.
    std::ifstream in(std::filesystem::path(ORBITGUARD_TESTS_DIR) / "engine" / "audio-data" / name, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes bytes;
    for (char c : chars) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

// Takes a std::string so that zero bytes survive when the caller gives the length, as the RIFF
// header with "AVI " does below.
Bytes Text(const std::string& text) {
    Bytes bytes;
    for (char c : text) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

// Finds pages by searching every position for the letters OggS, without reading page lengths. The
// same letters inside audio data would count as a page too, so the count is checked before a test
// relies on it.
std::vector<size_t> PageOffsets(const Bytes& file) {
    std::vector<size_t> offsets;
    // Adding to i instead of subtracting from the size keeps the unsigned comparison right for
    // files shorter than four bytes.
    for (size_t i = 0; i + 4 <= file.size(); ++i)
        if (file[i] == std::byte{'O'} && file[i + 1] == std::byte{'g'} && file[i + 2] == std::byte{'g'} &&
            file[i + 3] == std::byte{'S'})
            offsets.push_back(i);
    return offsets;
}

// Turns a refusal into its message so that the reason can be matched. An accepted file gives a
// text matching none of the reasons, which makes the failure readable; an exception of another
// type passes through and fails the test.
template <class Read>
std::string ErrorOf(Read read, const Bytes& file) {
    try {
        read(file);
    } catch (const AudioFileError& e) {
        return e.what();
    }
    return "(accepted)";
}

// ---- WAV ----

struct GoodWav {
    const char* name;
    Bytes file;
    uint32_t rate;
    uint16_t channels;
    // Counted once for all channels: a stereo frame is one sample for each side.
    uint64_t frames;
};

TEST(WavInfoTest, GoodFilesAreMeasured) {
    // Format takes encoding, channels, rate and bits, and Data takes bytes. Frames are data bytes
    // over the frame size: 24-bit stereo needs 2 x 3 = 6 bytes, so 6 * 4800 bytes are 4800 frames.
    // In the partial case 42 bytes at 4 a frame leave 10 whole frames and 2 bytes over.
    const std::vector<GoodWav> cases = {
        {"pcm16 mono", WavBuilder::Pcm16(22050, 11025).Bytes(), 22050, 1, 11025},
        {"pcm24 stereo", WavBuilder().Format(1, 2, 48000, 24).Data(6 * 4800).Bytes(), 48000, 2, 4800},
        {"float32", WavBuilder().Format(3, 1, 44100, 32).Data(4 * 441).Bytes(), 44100, 1, 441},
        {"mu-law", WavBuilder().Format(7, 1, 8000, 8).Data(800).Bytes(), 8000, 1, 800},
        {"extensible pcm", WavBuilder().ExtensibleFormat(1, 2, 16000, 16).Data(4 * 1600).Bytes(), 16000, 2, 1600},
        // A chunk of odd length is padded; chunks between format and data are skipped.
        {"odd chunk first", WavBuilder().Chunk("junk", Bytes(3)).Format(1, 1, 8000, 8).Data(80).Bytes(), 8000, 1, 80},
        {"list chunk between", WavBuilder().Format(1, 1, 8000, 16).Chunk("LIST", Bytes(10)).Data(160).Bytes(), 8000, 1,
         80},
        // A trailing partial frame does not count.
        {"partial last frame", WavBuilder().Format(1, 2, 8000, 16).Data(4 * 10 + 2).Bytes(), 8000, 2, 10},
        {"no samples", WavBuilder::Pcm16(8000, 0).Bytes(), 8000, 1, 0},
    };
    for (const GoodWav& c : cases) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(c.name);
        const AudioFileInfo info = ReadWavInfo(c.file);
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frames, c.frames);
    }
    // 11025 frames at 22050 Hz.
    EXPECT_DOUBLE_EQ(ReadWavInfo(WavBuilder::Pcm16(22050, 11025).Bytes()).lengthSeconds(), 0.5);
}

struct BadWav {
    const char* name;
    Bytes file;
    // Only a part of the expected message.
    const char* reason;
};

TEST(WavInfoTest, BadFilesAreRefusedWithTheReason) {
    // The header still announces 100 frames of two bytes, 200 in all, while one of them is gone.
    Bytes cutData = WavBuilder::Pcm16(8000, 100).Bytes();
    cutData.resize(cutData.size() - 1);
    // Each file is meant to fail for one reason. The fifth Format value sets the block size by
    // hand: the file without channels gets 2, so the channel count is what is refused, and 16-bit
    // stereo gets 2 where 2 x 2 = 4 is right. Twelve bytes of format chunk are fewer than the
    // sixteen its basic fields take.
    const std::vector<BadWav> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", Text("this is not a sound file at all"), "not a RIFF/WAVE file"},
        {"riff but not wave", Text(std::string("RIFF\x04\0\0\0AVI ", 12)), "not a RIFF/WAVE file"},
        {"cut data", cutData, "truncated data chunk"},
        {"no format", WavBuilder().Chunk("LIST", Bytes(4)).Bytes(), "no format chunk"},
        {"no data", WavBuilder().Format(1, 1, 8000, 16).Bytes(), "no data chunk"},
        {"data first", WavBuilder().Data(10).Format(1, 1, 8000, 16).Bytes(), "data chunk before the format chunk"},
        {"short format", WavBuilder().Chunk("fmt ", Bytes(12)).Data(2).Bytes(), "format chunk too short"},
        {"no channels", WavBuilder().Format(1, 0, 8000, 16, 2).Data(2).Bytes(), "no channels"},
        {"rate 0", WavBuilder().Format(1, 1, 0, 16).Data(2).Bytes(), "sample rate 0"},
        {"block size 0", WavBuilder().Format(1, 1, 8000, 16, 0).Data(2).Bytes(), "block size"},
        {"block size wrong", WavBuilder().Format(1, 2, 8000, 16, 2).Data(4).Bytes(), "block size"},
        {"adpcm", WavBuilder().Format(2, 1, 8000, 4, 1).Data(4).Bytes(), "unsupported encoding 2"},
        {"extensible adpcm", WavBuilder().ExtensibleFormat(2, 1, 8000, 8).Data(4).Bytes(), "unsupported encoding 2"},
    };
    for (const BadWav& c : cases) EXPECT_THAT(ErrorOf(ReadWavInfo, c.file), HasSubstr(c.reason)) << c.name;
}

TEST(WavInfoTest, EveryCutOfAGoodFileIsRefused) {
    // The odd LIST length adds a padding byte, so the cuts also fall just before and after it. The
    // data length is even, so the file ends on a sample byte and even the longest cut loses part
    // of the sound.
    const Bytes file = WavBuilder().Format(1, 1, 8000, 16).Chunk("LIST", Bytes(5)).Data(40).Bytes();
    for (size_t size = 0; size < file.size(); ++size) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(ReadWavInfo(cut), AudioFileError) << size << " bytes";
    }
}

TEST(WavInfoTest, AChunkClaimingMoreThanTheFileIsRefused) {
    // LIST comes first, so its size field is at bytes 16 to 19, after the 12-byte RIFF header and
    // the 4-byte id. Sizes are little-endian: the two changed bytes turn 4 into 0xFF0000FF.
    Bytes file = WavBuilder().Chunk("LIST", Bytes(4)).Format(1, 1, 8000, 16).Data(4).Bytes();
    file[16] = std::byte{0xFF};  // the LIST size's last byte: about 4 GB
    file[19] = std::byte{0xFF};
    EXPECT_THAT(ErrorOf(ReadWavInfo, file), HasSubstr("truncated chunk"));
}

// ---- Ogg Vorbis ----

TEST(OggInfoTest, LengthComesFromTheLastGranuleAndTheRate) {
    const AudioFileInfo noise = ReadOggVorbisInfo(Fixture("noise.ogg"));
    EXPECT_EQ(noise.sampleRate, 22050u);
    EXPECT_EQ(noise.channels, 1);
    // One second at this rate, so frames and rate are the same number; the stereo file below tells
    // them apart.
    EXPECT_EQ(noise.frames, 22050u);
    EXPECT_DOUBLE_EQ(noise.lengthSeconds(), 1.0);

    const AudioFileInfo tone = ReadOggVorbisInfo(Fixture("tone-stereo.ogg"));
    EXPECT_EQ(tone.sampleRate, 8000u);
    EXPECT_EQ(tone.channels, 2);
    EXPECT_DOUBLE_EQ(tone.lengthSeconds(), 0.5);
}

TEST(OggInfoTest, AFileCutAnywhereIsRefused) {
    const Bytes file = Fixture("noise.ogg");
    // Makes sure the search found just the real pages, since the cuts below are taken from it.
    ASSERT_EQ(PageOffsets(file).size(), 4u);
    // Cuts on page boundaries look like whole files but lack the last page.
    std::vector<size_t> cuts = PageOffsets(file);
    // Samples every 97th length from the empty file on; the next line adds the file lacking only
    // its final byte.
    for (size_t size = 0; size < file.size(); size += 97) cuts.push_back(size);
    cuts.push_back(file.size() - 1);
    for (size_t size : cuts) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(ReadOggVorbisInfo(cut), AudioFileError) << size << " bytes";
    }
    // The pages kept here are whole and their checksums hold, so only the missing end-of-stream
    // page gives the cut away.
    const Bytes atLastPage(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(PageOffsets(file).back()));
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, atLastPage), HasSubstr("stream ends before its last page"));
}

TEST(OggInfoTest, ADamagedByteInAnyPageIsRefused) {
    const Bytes file = Fixture("noise.ogg");
    const std::vector<size_t> pages = PageOffsets(file);
    for (size_t page : pages) {
        // Offset 6 lies in the header's granule position, the others further on. From a short
        // page, 100 may reach into the next one, which is still damage the reader has to notice.
        for (size_t offset : {page + 6, page + 30, page + 100}) {
            if (offset >= file.size()) continue;
            Bytes damaged = file;
            // Flipping a bit changes the byte whatever its value was; writing a fixed value might
            // not.
            damaged[offset] ^= std::byte{0x10};
            EXPECT_THROW(ReadOggVorbisInfo(damaged), AudioFileError) << "byte " << offset;
        }
    }
    Bytes body = file;
    // An Ogg page header takes at most 27 + 255 = 282 bytes, so offset 500 is past it and no
    // header field changes. Only the checksum can tell.
    body[pages[2] + 500] ^= std::byte{0x01};
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, body), HasSubstr("page checksum mismatch"));
}

TEST(OggInfoTest, ForeignFilesAreRefusedWithTheReason) {
    // Without any bytes the header length is what fails; the 64 letters below are enough for a
    // header, so there the missing OggS mark is the reason.
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, {}), HasSubstr("truncated page header"));
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, Text(std::string(64, 'x'))), HasSubstr("not an Ogg file"));
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, WavBuilder::Pcm16(8000, 100).Bytes()), HasSubstr("not an Ogg file"));
    Bytes wrongVersion = Fixture("noise.ogg");
    // The version byte follows the four letters. The change breaks the page checksum as well, so
    // this reason shows that the version is checked first.
    wrongVersion[4] = std::byte{1};
    EXPECT_THAT(ErrorOf(ReadOggVorbisInfo, wrongVersion), HasSubstr("unknown page version"));
}

}  // namespace
}  // namespace enginetest

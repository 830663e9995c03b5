#pragma once
// What the engine needs to know of an audio file without decoding it: its rate, channel count
// and length in sample frames. Both readers check every offset against the buffer and throw
// AudioFileError with the reason for anything they cannot trust.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace engine {

class AudioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AudioFileInfo {
    uint32_t sampleRate = 0;  // frames per second, never 0
    uint16_t channels = 0;    // never 0
    uint64_t frames = 0;      // sample frames (one sample of every channel)

    double lengthSeconds() const { return static_cast<double>(frames) / sampleRate; }
};

// RIFF/WAVE with PCM, float, A-law or mu-law samples (plain or extensible format chunk).
AudioFileInfo ReadWavInfo(std::span<const std::byte> file);

// Ogg Vorbis: rate and channels from the identification header, length from the last granule
// position of the stream. Every page's checksum is verified, and the stream must reach its
// end-of-stream page, so a cut or damaged file is refused rather than measured short.
AudioFileInfo ReadOggVorbisInfo(std::span<const std::byte> file);

}  // namespace engine

/*
 * Assembles a RIFF/WAVE file in memory from chunks. The format, data and extra chunk calls all end
 * in the same append step and return the builder, so they chain, and their order is the order in
 * the file. Nothing checks that order or that a format chunk exists, so a test can also build
 * malformed files. The RIFF header is made only when the bytes are asked for; the builder stays
 * unchanged and can be extended or written again.
 */
#pragma once
// Builds WAV files byte by byte for the audio tests: a format chunk, a data chunk of silence
// and any extra chunks, in the order added.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace og::test {

class WavBuilder {
public:
    // Rounds each sample up to whole bytes: 2 channels of 12 bits give 2 * ((12 + 7) / 8) = 4
    // bytes a frame.
    WavBuilder& Format(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
        return Format(encoding, channels, rate, bits, static_cast<uint16_t>(channels * ((bits + 7) / 8)));
    }
    // Takes the block alignment as given, even when it disagrees with channels and bits; the byte
    // rate follows from it.
    WavBuilder& Format(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign) {
        std::vector<std::byte> body;
        Put(body, encoding, 2);
        Put(body, channels, 2);
        Put(body, rate, 4);
        Put(body, rate * blockAlign, 4);
        Put(body, blockAlign, 2);
        Put(body, bits, 2);
        return Chunk("fmt ", body);
    }
    // A WAVE_FORMAT_EXTENSIBLE format chunk whose sub-format is `encoding`.
    WavBuilder& ExtensibleFormat(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
        const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bits + 7) / 8));
        std::vector<std::byte> body;
        for (uint32_t v : {0xFFFEu, uint32_t{channels}}) Put(body, v, 2);
        Put(body, rate, 4);
        Put(body, rate * blockAlign, 4);
        for (uint32_t v : {uint32_t{blockAlign}, uint32_t{bits}, 22u, uint32_t{bits}}) Put(body, v, 2);
        Put(body, 0, 4);         // channel mask
        Put(body, encoding, 2);  // first bytes of the sub-format GUID
        // The rest of the GUID stays zero, which brings the body to 40 bytes: 18 up to the
        // extension size, then the 22 it announces.
        body.resize(body.size() + 14);
        return Chunk("fmt ", body);
    }
    WavBuilder& Data(size_t bytes) { return Chunk("data", std::vector<std::byte>(bytes)); }
    WavBuilder& Chunk(const std::string& id, const std::vector<std::byte>& body) {
        for (char c : id) _chunks.push_back(static_cast<std::byte>(c));
        Put(_chunks, static_cast<uint32_t>(body.size()), 4);
        _chunks.insert(_chunks.end(), body.begin(), body.end());
        // RIFF chunks start at even offsets. The pad byte is not counted in the size field: a
        // 3-byte body records 3 but takes 4.
        if (body.size() % 2) _chunks.push_back(std::byte{0});
        return *this;
    }

    std::vector<std::byte> Bytes() const {
        std::vector<std::byte> file;
        for (char c : std::string("RIFF")) file.push_back(static_cast<std::byte>(c));
        // Counts what follows this field: "WAVE" and the chunks, pads included. Ten Pcm16 frames
        // give 4 + 24 + 28 = 56 in a 64-byte file.
        Put(file, static_cast<uint32_t>(4 + _chunks.size()), 4);
        for (char c : std::string("WAVE")) file.push_back(static_cast<std::byte>(c));
        file.insert(file.end(), _chunks.begin(), _chunks.end());
        return file;
    }
    void Write(const std::filesystem::path& path) const {
        const std::vector<std::byte> bytes = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A 16-bit mono PCM file of `frames` frames at `rate`.
    static WavBuilder Pcm16(uint32_t rate, size_t frames) {
        WavBuilder wav;
        wav.Format(1, 1, rate, 16).Data(frames * 2);
        return wav;
    }

private:
    // Little-endian whatever the host's order; bytes of the value beyond the count are dropped.
    static void Put(std::vector<std::byte>& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    }
    std::vector<std::byte> _chunks;
};

}  // namespace og::test

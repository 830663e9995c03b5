/*
 * Measures WAV and Ogg Vorbis files held in memory without decoding any sound. Both paths read
 * through ByteReader, whose Fail turns malformed input into an AudioFileError prefixed with the
 * format's name. The WAV path walks chunks, needs the format chunk before the data chunk, and
 * divides the data size by the block size. The Ogg path walks checksummed pages, taking rate and
 * channels from the first page and the length from the last granule position of the same stream.
 */
#include "engine/audio/AudioFileInfo.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Little-endian fields at checked offsets.
class ByteReader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    ByteReader(std::span<const std::byte> bytes, const char* format) : _bytes(bytes), _format(format) {}

    size_t size() const { return _bytes.size(); }
    // Written as a subtraction because offset + count could wrap around for a huge count and pass
    // the test.
    bool Has(size_t offset, size_t count) const { return offset <= _bytes.size() && count <= _bytes.size() - offset; }
    void Require(size_t offset, size_t count, const char* what) const {
        if (!Has(offset, count)) Fail(std::string("truncated ") + what);
    }
    // Unchecked, like the wider reads built on it: the range must be covered by an earlier Require
    // or length test.
    uint8_t U8(size_t offset) const { return static_cast<uint8_t>(_bytes[offset]); }
    uint64_t Le(size_t offset, size_t count) const {
        uint64_t value = 0;
        // Goes from the last byte down, so the first byte ends up lowest: 44 AC 00 00 (hex)
        // becomes 0xAC44, which is 44100.
        for (size_t i = count; i-- > 0;) value = (value << 8) | U8(offset + i);
        return value;
    }
    uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Le(offset, 2)); }
    uint32_t U32(size_t offset) const { return static_cast<uint32_t>(Le(offset, 4)); }
    uint64_t U64(size_t offset) const { return Le(offset, 8); }
    bool Tag(size_t offset, std::string_view tag) const {
        // A tag that runs past the end is a mismatch, not an error, so a very short file is
        // reported as the wrong type instead of truncated.
        if (!Has(offset, tag.size())) return false;
        for (size_t i = 0; i < tag.size(); ++i)
            if (U8(offset + i) != static_cast<uint8_t>(tag[i])) return false;
        return true;
    }
    std::span<const std::byte> Slice(size_t offset, size_t count) const { return _bytes.subspan(offset, count); }
    [[noreturn]] void Fail(const std::string& reason) const {
        throw AudioFileError(std::string(_format) + ": " + reason);
    }

private:
    std::span<const std::byte> _bytes;
    const char* _format;
};

// ---- WAV ----

constexpr uint16_t kWavPcm = 1;
constexpr uint16_t kWavFloat = 3;
constexpr uint16_t kWavALaw = 6;
constexpr uint16_t kWavMuLaw = 7;
constexpr uint16_t kWavExtensible = 0xFFFE;

struct WavFormat {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// The caller must already have checked that `size` bytes are present at `at`. The size tests here
// then cover the fixed offsets: 16 bytes for the plain fields, 40 for the sub-format.
WavFormat ReadWavFormat(const ByteReader& in, size_t at, uint32_t size) {
    if (size < 16) in.Fail("format chunk too short");
    WavFormat f{in.U16(at), in.U16(at + 2), in.U32(at + 4), in.U16(at + 12), in.U16(at + 14)};
    if (f.encoding == kWavExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes
        // are the plain encoding.
        if (size < 40 || in.U16(at + 16) < 22) in.Fail("extensible format chunk too short");
        f.encoding = in.U16(at + 24);
    }
    if (f.encoding != kWavPcm && f.encoding != kWavFloat && f.encoding != kWavALaw && f.encoding != kWavMuLaw)
        in.Fail("unsupported encoding " + std::to_string(f.encoding));
    if (f.channels == 0) in.Fail("no channels");
    if (f.sampleRate == 0) in.Fail("sample rate 0");
    // Samples take whole bytes: 2 channels of 12 bits need 2 * ((12 + 7) / 8) = 4 bytes per block.
    // Since channels and bits are not zero, a matching blockAlign is not zero either, which
    // ReadWavInfo needs for its division.
    if (f.bitsPerSample == 0 || f.blockAlign != f.channels * ((f.bitsPerSample + 7u) / 8u))
        in.Fail("block size does not match the channels and sample size");
    return f;
}

// ---- Ogg ----

constexpr size_t kOggHeader = 27;
constexpr uint8_t kOggFirstPage = 0x02;
constexpr uint8_t kOggLastPage = 0x04;
// All bits set marks a page on which no packet ends, so it carries no position.
constexpr uint64_t kOggNoGranule = ~uint64_t{0};
constexpr size_t kVorbisIdHeader = 30;

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, initial value 0.
// Table k holds a byte's remainder followed by k zero bytes, so four bytes fold in one step
// (a whole music file is checked at start).
constexpr std::array<std::array<uint32_t, 256>, 4> kOggCrcTables = [] {
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        tables[0][i] = r;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (uint32_t i = 0; i < 256; ++i) tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}();

uint32_t OggCrc(uint32_t crc, const uint8_t* bytes, size_t count) {
    const auto& t = kOggCrcTables;
    for (; count >= 4; bytes += 4, count -= 4) {
        crc ^= static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
        // The first byte of the four still has three bytes after it and so uses table 3, while the
        // last has none and uses table 0.
        crc = t[3][crc >> 24] ^ t[2][(crc >> 16) & 0xFF] ^ t[1][(crc >> 8) & 0xFF] ^ t[0][crc & 0xFF];
    }
    // Takes the 0 to 3 bytes left over. The running value can be passed to a further call, so a
    // range may be split anywhere.
    for (; count > 0; ++bytes, --count) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *bytes) & 0xFF];
    return crc;
}

// The page's checksum field (bytes 22 to 25) counts as zero; `length` covers the whole header.
uint32_t OggPageCrc(const ByteReader& in, size_t page, size_t length) {
    constexpr size_t kField = 22;
    constexpr uint8_t kZeroField[4] = {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(in.Slice(page, length).data());
    // Chaining three calls gives the checksum of the page with its field blanked, without copying
    // the page. The first call covers 22 bytes as five steps of four and two single bytes.
    uint32_t crc = OggCrc(0, bytes, kField);
    crc = OggCrc(crc, kZeroField, sizeof kZeroField);
    return OggCrc(crc, bytes + kField + sizeof kZeroField, length - kField - sizeof kZeroField);
}

struct OggPage {
    uint8_t flags;
    uint64_t granule;
    uint32_t serial;
    size_t segments;  // offset of the lacing table
    size_t body;      // offset of the payload
    size_t end;       // offset just past the page
};

// Each Require covers the bytes that the next step reads: header, then lacing table, then body.
// The checksum comes last because it runs over the whole page. The returned end lies at least 27
// bytes past `at`, so a walk from page to page moves forward.
OggPage ReadOggPage(const ByteReader& in, size_t at) {
    in.Require(at, kOggHeader, "page header");
    if (!in.Tag(at, "OggS")) in.Fail(at == 0 ? "not an Ogg file" : "lost page sync");
    if (in.U8(at + 4) != 0) in.Fail("unknown page version");
    const size_t count = in.U8(at + 26);
    in.Require(at + kOggHeader, count, "page segment table");
    size_t bodySize = 0;
    // At most 255 entries of at most 255 each, so a body cannot exceed 65025 bytes.
    for (size_t i = 0; i < count; ++i) bodySize += in.U8(at + kOggHeader + i);
    const size_t body = at + kOggHeader + count;
    in.Require(body, bodySize, "page body");
    const OggPage page{in.U8(at + 5), in.U64(at + 6), in.U32(at + 14), at + kOggHeader, body, body + bodySize};
    if (OggPageCrc(in, at, page.end - at) != in.U32(at + 22)) in.Fail("page checksum mismatch");
    return page;
}

// The identification header must be the whole first packet of the first page.
AudioFileInfo ReadVorbisIdHeader(const ByteReader& in, const OggPage& page) {
    if (!(page.flags & kOggFirstPage)) in.Fail("first page does not begin a stream");
    size_t packet = 0;
    bool complete = false;
    for (size_t i = page.segments; i < page.body; ++i) {
        // A packet's length is the sum of its lacing values up to the first one below 255. A
        // single value of 30 gives a complete 30-byte packet, whereas 255 with nothing after it is
        // continued on another page and is refused here.
        packet += in.U8(i);
        if (in.U8(i) < 255) {
            complete = true;
            break;
        }
    }
    // The minimum length also keeps the fixed offsets below, up to h + 29, inside the page body.
    if (!complete || packet < kVorbisIdHeader) in.Fail("identification header missing or cut");
    const size_t h = page.body;
    if (in.U8(h) != 1 || !in.Tag(h + 1, "vorbis")) in.Fail("not a Vorbis stream");
    if (in.U32(h + 7) != 0) in.Fail("unknown Vorbis version");
    if ((in.U8(h + 29) & 1) == 0) in.Fail("identification header framing bit unset");
    AudioFileInfo info;
    info.channels = in.U8(h + 11);
    info.sampleRate = in.U32(h + 12);
    if (info.channels == 0) in.Fail("no channels");
    if (info.sampleRate == 0) in.Fail("sample rate 0");
    return info;
}

}  // namespace

AudioFileInfo ReadWavInfo(std::span<const std::byte> file) {
    const ByteReader in(file, "WAV");
    if (!in.Tag(0, "RIFF") || !in.Tag(8, "WAVE")) in.Fail("not a RIFF/WAVE file");
    bool haveFormat = false;
    WavFormat format;
    // Chunks are padded to an even length.
    for (size_t at = 12; at < in.size();) {
        in.Require(at, 8, "chunk header");
        const uint32_t size = in.U32(at + 4);
        const size_t body = at + 8;
        if (in.Tag(at, "data")) {
            if (!haveFormat) in.Fail("data chunk before the format chunk");
            in.Require(body, size, "data chunk");
            AudioFileInfo info;
            info.sampleRate = format.sampleRate;
            info.channels = format.channels;
            // With 4-byte blocks, 176400 bytes make 44100 frames. An incomplete block at the end
            // is dropped by the integer division.
            info.frames = size / format.blockAlign;
            return info;
        }
        in.Require(body, size, "chunk");
        if (in.Tag(at, "fmt ")) {
            format = ReadWavFormat(in, body, size);
            haveFormat = true;
        }
        // A 5-byte chunk moves on by 6. If the pad byte of a final chunk is absent, `at` lands
        // past the end and the loop simply stops.
        at = body + size + (size & 1u);
    }
    in.Fail(haveFormat ? "no data chunk" : "no format chunk");
}

AudioFileInfo ReadOggVorbisInfo(std::span<const std::byte> file) {
    const ByteReader in(file, "Ogg");
    const OggPage first = ReadOggPage(in, 0);
    AudioFileInfo info = ReadVorbisIdHeader(in, first);
    uint64_t lastGranule = 0;
    // Pages of other multiplexed streams are skipped; the length is the Vorbis stream's.
    for (OggPage page = first;; page = ReadOggPage(in, page.end)) {
        if (page.serial == first.serial) {
            if (page.granule != kOggNoGranule) {
                // Ogg defines the position as signed, so a value in the upper half is negative.
                // The marker for no position was excluded just above.
                if (page.granule > static_cast<uint64_t>(INT64_MAX)) in.Fail("negative granule position");
                lastGranule = page.granule;
            }
            // Stops at the end of the first stream, so whatever follows it in the file is neither
            // read nor counted.
            if (page.flags & kOggLastPage) break;
        }
        // Reports a file cut exactly between two pages by its real cause; reading on would fail
        // with a truncated page header.
        if (page.end == in.size()) in.Fail("stream ends before its last page");
    }
    // A Vorbis granule position counts samples per channel, so 88200 at 44100 Hz means two
    // seconds.
    info.frames = lastGranule;
    return info;
}

}  // namespace engine

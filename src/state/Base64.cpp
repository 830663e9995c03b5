/*
 * Encodes bytes in groups of three into four characters and decodes them back through a lookup
 * table built at compile time. Decode checks the length first, counts the padding from the end,
 * then decodes the full groups and last the padded one. Every fault ends in Fail, which throws
 * Base64Error, so a caller never gets part of a result.
 */
#include "state/Base64.h"

#include <array>
#include <cstdint>

namespace og {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

[[noreturn]] void Fail(const std::string& why) { throw Base64Error("invalid Base64: " + why); }

uint32_t SextetAt(std::string_view text, size_t pos) {
    // The cast matters because char may be signed: a byte above 127 would otherwise become a
    // negative index.
    const int8_t value = kDecodeTable[static_cast<uint8_t>(text[pos])];
    if (value == kNotInAlphabet) {
        // Reached for a "=" that Decode did not count as padding, as in "A=BC", or in "====",
        // where only the last two are counted.
        if (text[pos] == '=') Fail("padding inside the text at offset " + std::to_string(pos));
        Fail("character " + std::to_string(static_cast<uint8_t>(text[pos])) + " at offset " + std::to_string(pos) +
             " is not in the alphabet");
    }
    return static_cast<uint32_t>(value);
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                               static_cast<uint8_t>(bytes[i + 2]);
        // Takes six bits at a time from the top: "Man" is 0x4D616E, which splits into 19, 22, 5
        // and 46 and gives "TWFu".
        for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kAlphabet[group >> shift & 0x3F]);
    }
    const size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (rest == 2) group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    text.push_back(kAlphabet[group >> 18 & 0x3F]);
    text.push_back(kAlphabet[group >> 12 & 0x3F]);
    // Two leftover bytes fill three characters and one "="; a single byte fills two characters and
    // takes "==".
    text.push_back(rest == 2 ? kAlphabet[group >> 6 & 0x3F] : '=');
    text.push_back('=');
    return text;
}

std::string Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // The text is not empty and its length is a multiple of 4 here, so the index size() - 2 is
    // valid.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataChars = text.size() - padding;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    size_t pos = 0;
    // Stops before a padded group: "TWE=" has 3 data characters, so the loop does not run and the
    // code below handles it.
    for (; pos + 4 <= dataChars; pos += 4) {
        const uint32_t group = SextetAt(text, pos) << 18 | SextetAt(text, pos + 1) << 12 |
                               SextetAt(text, pos + 2) << 6 | SextetAt(text, pos + 3);
        bytes.push_back(static_cast<char>(group >> 16));
        bytes.push_back(static_cast<char>(group >> 8 & 0xFF));
        bytes.push_back(static_cast<char>(group & 0xFF));
    }
    if (padding == 0) return bytes;

    // The last group: two or three data characters, whose unused low bits must be zero.
    const uint32_t first = SextetAt(text, pos);
    const uint32_t second = SextetAt(text, pos + 1);
    if (padding == 2) {
        // Two characters carry 12 bits for one byte. "TQ==" is 19 and 16, giving 19 << 2 | 16 >> 4
        // = 77, which is "M"; "TR==" ends in 17, whose low four bits are 1, and is refused.
        if (second & 0x0F) Fail("non-zero unused bits before the padding at offset " + std::to_string(pos + 1));
        bytes.push_back(static_cast<char>(first << 2 | second >> 4));
        return bytes;
    }
    const uint32_t third = SextetAt(text, pos + 2);
    // Three characters carry 18 bits for two bytes, so two are left over: "TWE=" ends in 4 and
    // passes, "TWF=" ends in 5 and is refused.
    if (third & 0x03) Fail("non-zero unused bits before the padding at offset " + std::to_string(pos + 2));
    const uint32_t group = first << 18 | second << 12 | third << 6;
    bytes.push_back(static_cast<char>(group >> 16));
    bytes.push_back(static_cast<char>(group >> 8 & 0xFF));
    return bytes;
}

}  // namespace og

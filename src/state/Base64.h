#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict:
// anything the encoder would not have written is an error, including non-zero unused bits
// in the last character, so every text has exactly one byte sequence and back.

#include <stdexcept>
#include <string>
#include <string_view>

namespace og {

class Base64Error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Throws Base64Error naming the first fault: length, character and its offset, padding.
    static std::string Decode(std::string_view text);
};

}  // namespace og

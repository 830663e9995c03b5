#pragma once
// The two digests request signing needs, over OpenSSL (opened on the first digest).

#include <string>
#include <string_view>

namespace engine {

// Raw 32-byte digests.
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
std::string ToHex(std::string_view bytes);

}  // namespace engine

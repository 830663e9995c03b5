#pragma once
// Percent-encoding as RFC 3986 has it: unreserved characters (A-Z a-z 0-9 - . _ ~) stay,
// every other byte becomes %XX with upper-case hex.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// `keepSlash` leaves "/" as it is, for path segments.
std::string PercentEncode(std::string_view text, bool keepSlash = false);
// %XX becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text);
// key=value pairs joined by "&", each side percent-encoded.
std::string EncodeForm(const FormFields& fields);

}  // namespace engine

/*
 * Sorts a JSON value into the kinds the field accessors distinguish and supplies the texts used
 * when one is refused. The library separates only signed, unsigned and floating numbers, so KindOf
 * compares whole numbers with the 32-bit and 64-bit limits. KindName and ValueText then describe
 * the value in messages.
 */
#include "util/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace og {

JsonKind KindOf(const JsonValue& value) {
    constexpr auto kMin32 = std::numeric_limits<int32_t>::min();
    constexpr auto kMax32 = std::numeric_limits<int32_t>::max();
    switch (value.type()) {
        case JsonValue::value_t::null:
            return JsonKind::Null;
        case JsonValue::value_t::boolean:
            return JsonKind::Boolean;
        // Parsed negative numbers arrive here: -2147483648 is still Int32 and -2147483649 is
        // Int64.
        case JsonValue::value_t::number_integer: {
            const auto n = value.get<int64_t>();
            return n >= kMin32 && n <= kMax32 ? JsonKind::Int32 : JsonKind::Int64;
        }
        case JsonValue::value_t::number_unsigned: {
            // The reader stores every non-negative whole number here.
            const auto n = value.get<uint64_t>();
            // The limits are the signed ones although the storage is unsigned: 2147483647 is
            // Int32, 2147483648 is Int64, and 9223372036854775808 is BigInteger. Text above the
            // unsigned 64-bit range is parsed by the library as a double and so counts as Real.
            if (n <= static_cast<uint64_t>(kMax32)) return JsonKind::Int32;
            if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return JsonKind::Int64;
            return JsonKind::BigInteger;
        }
        case JsonValue::value_t::number_float:
            return JsonKind::Real;
        case JsonValue::value_t::string:
            return JsonKind::String;
        case JsonValue::value_t::array:
            return JsonKind::Array;
        case JsonValue::value_t::object:
            return JsonKind::Object;
        // Covers the library's binary and discarded values.
        default:
            return JsonKind::Other;
    }
}

std::string_view KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Boolean:
            return "boolean";
        case JsonKind::Int32:
            return "32-bit integer";
        case JsonKind::Int64:
            return "64-bit integer";
        case JsonKind::BigInteger:
            return "integer beyond 64 bits";
        case JsonKind::Real:
            return "real";
        case JsonKind::String:
            return "string";
        case JsonKind::Array:
            return "array";
        case JsonKind::Object:
            return "object";
        // Leaves the switch for the shared return, which also answers a value outside the enum.
        // Without a default label, compilers can warn when a new kind has no name.
        case JsonKind::Other:
            break;
    }
    return "other";
}

std::string ValueText(const JsonValue& value) {
    if (value.is_string()) return value.get<std::string>();
    // An indent of -1 keeps the text on one line, and the replace handler puts U+FFFD for invalid
    // UTF-8 where the default handler would throw in the middle of building a message.
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace og

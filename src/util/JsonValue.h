#pragma once
// The JSON value of the tables: objects keep their members in file order. Whole numbers are
// told apart by the width they need, since the accessors accept a 32-bit integer where a
// 64-bit one is refused, and a real only where it was written with a fraction or exponent.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace og {

using JsonValue = nlohmann::ordered_json;

enum class JsonKind { Null, Boolean, Int32, Int64, BigInteger, Real, String, Array, Object, Other };

JsonKind KindOf(const JsonValue& value);
// A short name of the kind, for messages ("32-bit integer", "real", "string", ...).
std::string_view KindName(JsonKind kind);
// The value as it stands in a file; a string without its quotes.
std::string ValueText(const JsonValue& value);

}  // namespace og

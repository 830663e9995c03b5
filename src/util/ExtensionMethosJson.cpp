/*
 * Reads optional fields from a JSON record with strict control over which kinds of value each
 * accessor takes. The numeric accessors share ReadNumber and differ only in result type and in the
 * predicate that accepts a JsonKind. Strings follow their own path because a null is a valid
 * answer there, while in a number it throws.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "util/ExtensionMethos.h"
#include "util/LogHelper.h"

namespace og {

namespace {

const JsonValue* FindField(const JsonValue& obj, std::string_view key) {
    // For a value that is not an object the library's find returns end(), so the field counts as
    // absent.
    const auto it = obj.find(std::string(key));
    return it == obj.end() ? nullptr : &*it;
}

void LogInvalidCast(const JsonValue& value) {
    LogHelper::Log("!! Invalid Cast value:" + ValueText(value) + " type:" + std::string(KindName(KindOf(value))));
}

// Single precision as a phone runtime narrows: out of range gives an infinity.
float ToSingle(double value) {
    // Converting a double beyond float's range is undefined in C++, so it is caught before the
    // cast. NaN fails the comparison and passes through as NaN.
    if (std::abs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), value);
    return static_cast<float>(value);
}

// The numeric field at `key`, unless it is absent or the wrong kind (logged).
template <class Number, class Accepts>
Number ReadNumber(const JsonValue& obj, std::string_view key, Accepts accepts) {
    const JsonValue* value = FindField(obj, key);
    if (value == nullptr) return Number{};
    const JsonKind kind = KindOf(*value);
    // Tested ahead of `accepts`, which refuses null too and would turn the data error into a
    // logged default.
    if (kind == JsonKind::Null)
        throw std::invalid_argument("key \"" + std::string(key) + "\": null where a number is needed");
    if (!accepts(kind)) {
        LogInvalidCast(*value);
        return Number{};
    }
    // Only a real takes this branch. A 32-bit integer read as a float goes on to the cast below,
    // which rounds beyond 2^24: 16777217 becomes 16777216.
    if constexpr (std::is_floating_point_v<Number>) {
        if (kind == JsonKind::Real) return ToSingle(value->get<double>());
    }
    // The predicates admit only integers that fit int64_t, and GetJsonInt only 32-bit ones, so no
    // integer result is truncated.
    return static_cast<Number>(value->get<int64_t>());
}

}  // namespace

int ExtensionMethos::GetJsonInt(const JsonValue& obj, std::string_view key) {
    return ReadNumber<int>(obj, key, [](JsonKind k) { return k == JsonKind::Int32; });
}

int64_t ExtensionMethos::GetJsonLong(const JsonValue& obj, std::string_view key) {
    return ReadNumber<int64_t>(obj, key, [](JsonKind k) { return k == JsonKind::Int32 || k == JsonKind::Int64; });
}

float ExtensionMethos::GetJsonFloat(const JsonValue& obj, std::string_view key) {
    return ReadNumber<float>(obj, key, [](JsonKind k) { return k == JsonKind::Real; });
}

float ExtensionMethos::GetJsonFloatAbs(const JsonValue& obj, std::string_view key) {
    return ReadNumber<float>(obj, key, [](JsonKind k) { return k == JsonKind::Int32 || k == JsonKind::Real; });
}

std::optional<std::string> ExtensionMethos::GetJsonString(const JsonValue& obj, std::string_view key) {
    const JsonValue* value = FindField(obj, key);
    if (value == nullptr) return std::string();
    // Must precede the string test, or a null would be logged as an invalid cast and come back as
    // "".
    if (value->is_null()) return std::nullopt;
    if (!value->is_string()) {
        LogInvalidCast(*value);
        return std::string();
    }
    return value->get<std::string>();
}

}  // namespace og

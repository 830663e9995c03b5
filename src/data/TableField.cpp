/*
 * Reads required fields from a record and turns a bad one into an exception that names its key.
 * The public readers pass through shared helpers that first find the key, then compare the kind of
 * its value, and only then convert it. List fields are stored as text, which is split after those
 * checks.
 */
#include "data/TableField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "util/CommonUtil.h"

namespace og::Res {

namespace {

// Marked noreturn so that a function may end in a call to it without returning a value.
[[noreturn]] void Fail(std::string_view key, const std::string& problem) {
    throw std::invalid_argument("key \"" + std::string(key) + "\": " + problem);
}

// The reference points into obj and is valid only as long as obj is alive and unchanged.
const JsonValue& Require(const JsonValue& obj, std::string_view key) {
    const auto it = obj.find(std::string(key));
    if (it == obj.end()) Fail(key, "required key is missing");
    return *it;
}

const JsonValue& RequireKind(const JsonValue& obj, std::string_view key, JsonKind wanted) {
    const JsonValue& value = Require(obj, key);
    const JsonKind kind = KindOf(value);
    if (kind != wanted)
        Fail(key, "expected a " + std::string(KindName(wanted)) + ", found " + std::string(KindName(kind)) + " " +
                      ValueText(value));
    return value;
}

// The text of a list field; null stands for the empty list.
std::string ListText(const JsonValue& obj, std::string_view key) {
    // Goes through Require, so null gives an empty list but an absent key still throws.
    if (Require(obj, key).is_null()) return {};
    return RequireKind(obj, key, JsonKind::String).get<std::string>();
}

template <class T>
std::vector<T> RequireList(const JsonValue& obj, std::string_view key) {
    const std::string text = ListText(obj, key);
    try {
        return CommonUtil::ConvertStrToList<T>(text);
    } catch (const std::invalid_argument& e) {
        // The converter knows nothing of the field, so its message is passed on with the key
        // added.
        Fail(key, e.what());
    }
}

}  // namespace

bool TableField::RequireBool(const JsonValue& obj, std::string_view key) {
    return RequireKind(obj, key, JsonKind::Boolean).get<bool>();
}

int TableField::RequireInt(const JsonValue& obj, std::string_view key) {
    // The cast down from 64 bits relies on the Int32 kind check made just before.
    return static_cast<int>(RequireKind(obj, key, JsonKind::Int32).get<int64_t>());
}

float TableField::RequireReal(const JsonValue& obj, std::string_view key) {
    const double value = RequireKind(obj, key, JsonKind::Real).get<double>();
    // A value such as 1e300 fits a double but not a float, whose limit is about 3.4e38; casting it
    // would be undefined, so it is refused first.
    if (std::abs(value) > std::numeric_limits<float>::max()) Fail(key, "real out of the single-precision range");
    return static_cast<float>(value);
}

std::string TableField::RequireString(const JsonValue& obj, std::string_view key) {
    return RequireKind(obj, key, JsonKind::String).get<std::string>();
}

std::string TableField::RequireStringOrNull(const JsonValue& obj, std::string_view key) {
    if (Require(obj, key).is_null()) return {};
    return RequireString(obj, key);
}

std::vector<int> TableField::RequireIntList(const JsonValue& obj, std::string_view key) {
    return RequireList<int>(obj, key);
}

std::vector<std::string> TableField::RequireStringList(const JsonValue& obj, std::string_view key) {
    return RequireList<std::string>(obj, key);
}

}  // namespace og::Res

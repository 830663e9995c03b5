/*
 * Turns records into Base64 text over JSON and back. Encoding adds the class name to the fields
 * the record supplies. Decoding undoes the Base64, parses the JSON, refuses repeated keys and a
 * wrong class, and only then hands a field reader to the record class, which asks for each field
 * by name and kind. Base64, JSON and field errors all reach the caller as RecordTextError, so one
 * catch covers them.
 */
#include "state/RecordText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <set>

#include "state/Base64.h"

namespace og {

namespace {
// Unsigned values are tested first because the largest of them would wrap when read as int64_t:
// 18446744073709551615 would become -1 and pass the second test. 2147483647 fits and 2147483648
// does not; 1.0 is a float to the parser and is refused.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    const auto wide = value.get<int64_t>();
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}

// The map's keys are decimal ints written by MapToJson; nothing else is a key.
std::optional<int> ParseKey(const std::string& key) {
    int value = 0;
    const char* end = key.data() + key.size();
    // The number must use up the whole text and print back to the same text, so each int has
    // exactly one spelling. "7" and "-7" are keys; "07", "-0" and "7x" are not.
    const auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (ec != std::errc() || ptr != end || key.empty() || std::to_string(value) != key) return std::nullopt;
    return value;
}
}  // namespace

void RecordFields::Fail(std::string_view key, std::string_view why) const {
    throw RecordTextError(std::string(_typeName) + "." + std::string(key) + ": " + std::string(why));
}

const nlohmann::json& RecordFields::At(std::string_view key) const {
    const auto it = _object.find(key);
    // Fail never returns, so the iterator is valid when it is dereferenced below.
    if (it == _object.end()) Fail(key, "missing");
    return *it;
}

int RecordFields::Int(std::string_view key) const {
    const nlohmann::json& value = At(key);
    if (!FitsInt(value)) Fail(key, "not a 32-bit integer");
    return value.get<int>();
}

bool RecordFields::Bool(std::string_view key) const {
    const nlohmann::json& value = At(key);
    if (!value.is_boolean()) Fail(key, "not a boolean");
    return value.get<bool>();
}

std::optional<std::vector<int>> RecordFields::IntList(std::string_view key) const {
    const nlohmann::json& value = At(key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) Fail(key, "not a list");
    std::vector<int> list;
    list.reserve(value.size());
    for (const nlohmann::json& item : value) {
        // One bad item rejects the whole list; dropping it would quietly change the record.
        if (!FitsInt(item)) Fail(key, "holds an item that is not a 32-bit integer");
        list.push_back(item.get<int>());
    }
    return list;
}

std::optional<std::map<int, int>> RecordFields::IntMap(std::string_view key) const {
    const nlohmann::json& value = At(key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) Fail(key, "not a map");
    std::map<int, int> map;
    for (const auto& [itemKey, item] : value.items()) {
        const std::optional<int> parsed = ParseKey(itemKey);
        if (!parsed) Fail(key, "has the key \"" + itemKey + "\", not an integer");
        if (!FitsInt(item)) Fail(key, "holds a value that is not a 32-bit integer");
        // No entry can be lost to an equal key: a JSON object holds each key text once, and
        // ParseKey accepts only one text per int.
        map.emplace(*parsed, item.get<int>());
    }
    return map;
}

nlohmann::json RecordText::ListToJson(const std::optional<std::vector<int>>& list) {
    return list ? nlohmann::json(*list) : nlohmann::json(nullptr);
}

nlohmann::json RecordText::MapToJson(const std::optional<std::map<int, int>>& map) {
    if (!map) return nullptr;
    // Made an object explicitly, since a default json value is null: an empty map would otherwise
    // be read back as no map at all.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : *map) object[std::to_string(key)] = value;
    return object;
}

void RecordText::DecodeFields(std::string_view text, std::string_view typeName,
                              const std::function<void(const RecordFields&)>& read) {
    // The reader holds only a reference to this object, so the fields may be used inside `read`
    // but not kept after it.
    const nlohmann::json object = DecodeObject(text, typeName);
    read(RecordFields(object, typeName));
}

std::string RecordText::EncodeObject(nlohmann::json fields, std::string_view typeName) {
    fields[std::string(kTypeKey)] = typeName;
    return Base64::Encode(fields.dump());
}

nlohmann::json RecordText::DecodeObject(std::string_view text, std::string_view typeName) {
    std::string bytes;
    try {
        bytes = Base64::Decode(text);
    } catch (const Base64Error& e) {
        throw RecordTextError(std::string(typeName) + ": " + e.what());
    }
    // JSON keeps one value of a key written twice; which one a reader takes is anyone's
    // guess, so such a text is refused.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::optional<std::string> repeatedKey;
    // Each open object has its own set of keys, so a name may recur at another level:
    // {"a":{"a":1}} passes, while {"a":1,"a":2} is refused. The callback only notes the first
    // repeat; returning true keeps every parsed value.
    const nlohmann::json::parser_callback_t noteKeys = [&](int, nlohmann::json::parse_event_t event,
                                                           nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) keysOfOpenObjects.emplace_back();
        if (event == Event::object_end && !keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        if (event == Event::key && !keysOfOpenObjects.empty() &&
            !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && !repeatedKey)
            repeatedKey = parsed.get<std::string>();
        return true;
    };
    // The final false turns parse exceptions off; bad text gives a discarded value, which the next
    // test catches.
    nlohmann::json object = nlohmann::json::parse(bytes, noteKeys, false);
    if (object.is_discarded() || !object.is_object())
        throw RecordTextError(std::string(typeName) + ": the decoded bytes are not a JSON object");
    if (repeatedKey)
        throw RecordTextError(std::string(typeName) + ": the key \"" + *repeatedKey + "\" is written twice");
    const auto type = object.find(kTypeKey);
    // The order of the tests matters: the end iterator must not be dereferenced, and reading a
    // non-string as a string would throw a JSON error instead of RecordTextError.
    if (type == object.end() || !type->is_string() || type->get<std::string>() != typeName) {
        throw RecordTextError("expected class " + std::string(typeName) + ", found " +
                              (type == object.end() ? std::string("no record class") : type->dump()));
    }
    return object;
}

}  // namespace og

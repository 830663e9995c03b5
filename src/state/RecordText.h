#pragma once
// Record text: a saved record as a JSON object that names its class and every field,
// encoded in standard Base64. The text never contains ";" (the cloud text separates
// records with it). Decoding is strict: a wrong class, a missing field or a value of the
// wrong kind is an error, so a damaged record is never half-read.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace og {

// A record text that cannot be turned back into its record; what() says why.
class RecordTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict typed reads of one decoded record's fields; each failure names class and field.
class RecordFields {
public:
    RecordFields(const nlohmann::json& object, std::string_view typeName) : _object(object), _typeName(typeName) {}

    int Int(std::string_view key) const;
    bool Bool(std::string_view key) const;
    // Null stays null: an absent list and an empty one are different records.
    std::optional<std::vector<int>> IntList(std::string_view key) const;
    std::optional<std::map<int, int>> IntMap(std::string_view key) const;

private:
    const nlohmann::json& At(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view why) const;

    const nlohmann::json& _object;
    std::string_view _typeName;
};

class RecordText {
public:
    // A record class gives kTypeName, `nlohmann::json ToJson() const` and
    // `static T FromJson(const RecordFields&)`.
    template <class T>
    static std::string Encode(const T& record) {
        return EncodeObject(record.ToJson(), T::kTypeName);
    }
    // Throws RecordTextError.
    template <class T>
    static T Decode(std::string_view text) {
        std::optional<T> record;
        DecodeFields(text, T::kTypeName, [&record](const RecordFields& fields) { record = T::FromJson(fields); });
        return std::move(*record);
    }

    static nlohmann::json ListToJson(const std::optional<std::vector<int>>& list);
    static nlohmann::json MapToJson(const std::optional<std::map<int, int>>& map);

    static constexpr std::string_view kTypeKey = "$type";

private:
    static std::string EncodeObject(nlohmann::json fields, std::string_view typeName);
    // Hands the decoded fields to `read`; throws RecordTextError before that when the text
    // does not decode to a `typeName` object.
    static void DecodeFields(std::string_view text, std::string_view typeName,
                             const std::function<void(const RecordFields&)>& read);
    static nlohmann::json DecodeObject(std::string_view text, std::string_view typeName);
};

}  // namespace og

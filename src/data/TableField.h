#pragma once
// Required fields of a table record, read straight from the record's object: an absent key
// or a value of the wrong kind throws std::invalid_argument naming the key (the loader adds
// the table and the record id).

#include <string>
#include <string_view>
#include <vector>

#include "util/JsonValue.h"

namespace og::Res {

class TableField {
public:
    static bool RequireBool(const JsonValue& obj, std::string_view key);
    static int RequireInt(const JsonValue& obj, std::string_view key);
    // A real written with a fraction or exponent; a whole number is refused.
    static float RequireReal(const JsonValue& obj, std::string_view key);
    static std::string RequireString(const JsonValue& obj, std::string_view key);
    // A string, or null read as "".
    static std::string RequireStringOrNull(const JsonValue& obj, std::string_view key);
    // A list text (CommonUtil::ConvertStrToList); null reads as an empty list.
    static std::vector<int> RequireIntList(const JsonValue& obj, std::string_view key);
    static std::vector<std::string> RequireStringList(const JsonValue& obj, std::string_view key);
};

}  // namespace og::Res

#pragma once
// Conversions of dates, vectors and text, a search of the scene hierarchy, and a substring
// cut by UTF-8 byte positions.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "util/JsonValue.h"

namespace og {

// A calendar instant in the device's local time zone.
struct LocalDateTime {
    std::tm time;     // local calendar fields as localtime_r fills them (tm_year counts from 1900)
    int millisecond;  // 0..999
};

class ExtensionMethos {
public:
    // `number` milliseconds after 1970-01-01 00:00:00 UTC, in local time. Throws
    // std::out_of_range if the C library cannot convert it.
    static LocalDateTime ConvertDateTime(int64_t number);

    // Depth first in child order: each child is compared, then its subtree searched, before
    // the next sibling. `srcTrans` itself is never compared. Null when nothing matches.
    static engine::Transform* FindChildRecursive(engine::Transform& srcTrans, std::string_view findChildName);

    // "x,y,z", each in the shortest text that reads back to the same float, e.g. "1.5,0,-2".
    static std::string ToCommaString(engine::Vec3 vec);
    // Parses the first three ","-separated pieces (spaces around a piece allowed; extra pieces
    // ignored). Throws std::invalid_argument for fewer than three pieces or one that is not a
    // float in range.
    static engine::Vec3 ToVector3(std::string_view str);

    // The piece of UTF-8 text from byte `startIdx`, `length` bytes long, where every byte of
    // 0x80 or more is counted as the start of a two-byte character: a start inside such a
    // pair moves past it, and a piece that would end inside one is one pair shorter. Bytes
    // left without their whole character become U+FFFD. Never throws: a failure logs
    // "Exception:" and its text and gives "".
    static std::string SubStringCustom(std::string_view srcText, int startIdx, int length);

    // Optional fields of a table record `obj` (an object). An absent key gives the default
    // (0, or "") without a log; a value of another kind logs "!! Invalid Cast value:<value>
    // type:<kind>" at info level and gives the default. A JSON null in a numeric field is a
    // data error: std::invalid_argument naming the key.
    // A 32-bit integer.
    static int GetJsonInt(const JsonValue& obj, std::string_view key);
    // A 32-bit integer (widened) or a 64-bit one.
    static int64_t GetJsonLong(const JsonValue& obj, std::string_view key);
    // A real only: a whole number, even 2, is refused.
    static float GetJsonFloat(const JsonValue& obj, std::string_view key);
    // A 32-bit integer or a real.
    static float GetJsonFloatAbs(const JsonValue& obj, std::string_view key);
    // A string; a JSON null gives nullopt.
    static std::optional<std::string> GetJsonString(const JsonValue& obj, std::string_view key);
};

}  // namespace og

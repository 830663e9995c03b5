// The typed reads of optional table fields: what each accepts, the default, and the log line
// for a value of another kind.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "util/ExtensionMethos.h"

namespace og {
namespace {

using E = ExtensionMethos;

// Shared by the tests and never changed. The integers are graded by size: 2 and -7 fit 32 bits,
// 5000000000 needs 64, and the huge one is 2^64 - 1, beyond a signed 64-bit value. The exponent
// makes 1e2 a real number for the parser, although its value is whole.
const JsonValue kRecord = JsonValue::parse(R"({
  "whole": 2, "negative": -7, "real": 1.5, "exp": 1e2, "big": 5000000000, "huge": 18446744073709551615,
  "text": "abc", "nothing": null, "flag": true, "list": [1]
})");

size_t CastLogs(const engine::LogCapture& log) {
    size_t n = 0;
    for (const auto& line : log.Lines())
        if (line.text.starts_with("!! Invalid Cast value:")) ++n;
    return n;
}

// The accessors differ in what they take. The long read also accepts a small integer, GetJsonFloat
// is shown here with reals, and GetJsonFloatAbs takes a real or a 32-bit integer. The empty log
// proves that none of these values fell back to a default.
TEST(JsonAccessor, AcceptedValues) {
    engine::LogCapture log;
    EXPECT_EQ(E::GetJsonInt(kRecord, "whole"), 2);
    EXPECT_EQ(E::GetJsonInt(kRecord, "negative"), -7);
    EXPECT_EQ(E::GetJsonLong(kRecord, "big"), 5000000000LL);
    EXPECT_EQ(E::GetJsonLong(kRecord, "whole"), 2);
    EXPECT_FLOAT_EQ(E::GetJsonFloat(kRecord, "real"), 1.5f);
    EXPECT_FLOAT_EQ(E::GetJsonFloat(kRecord, "exp"), 100.0f);
    EXPECT_FLOAT_EQ(E::GetJsonFloatAbs(kRecord, "whole"), 2.0f);
    EXPECT_FLOAT_EQ(E::GetJsonFloatAbs(kRecord, "real"), 1.5f);
    EXPECT_EQ(E::GetJsonString(kRecord, "text"), "abc");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonAccessor, AbsentKeyGivesTheDefaultWithoutLog) {
    engine::LogCapture log;
    EXPECT_EQ(E::GetJsonInt(kRecord, "missing"), 0);
    EXPECT_EQ(E::GetJsonLong(kRecord, "missing"), 0);
    EXPECT_EQ(E::GetJsonFloat(kRecord, "missing"), 0.0f);
    EXPECT_EQ(E::GetJsonFloatAbs(kRecord, "missing"), 0.0f);
    // An absent key gives a present but empty string, unlike the explicit null tested below.
    EXPECT_EQ(E::GetJsonString(kRecord, "missing"), std::string());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonAccessor, NullStringIsNullNotEmpty) { EXPECT_EQ(E::GetJsonString(kRecord, "nothing"), std::nullopt); }

// Null is treated more strictly than another wrong kind: a number read throws, where text or a
// boolean is logged and replaced by the default.
TEST(JsonAccessor, NullNumberIsADataErrorNamingTheKey) {
    // The leading plus turns each lambda into a function pointer. Without it the four lambdas
    // would have four different types and could not share one list.
    for (auto read : {+[](const JsonValue& o) { E::GetJsonInt(o, "nothing"); },
                      +[](const JsonValue& o) { E::GetJsonLong(o, "nothing"); },
                      +[](const JsonValue& o) { E::GetJsonFloat(o, "nothing"); },
                      +[](const JsonValue& o) { E::GetJsonFloatAbs(o, "nothing"); }}) {
        try {
            read(kRecord);
            // Reached when the read returns without throwing. It records the failure and lets the
            // loop go on to the other accessors.
            ADD_FAILURE() << "null accepted";
        } catch (const std::invalid_argument& e) {
            // The message must hold the key in quotes, so that a table error can be traced to its
            // field.
            EXPECT_NE(std::string(e.what()).find("\"nothing\""), std::string::npos) << e.what();
        }
    }
}

// Each accessor's result as text, so one table covers all five.
using Reader = std::string (*)(const JsonValue&, const char*);
std::string ReadInt(const JsonValue& o, const char* k) { return std::to_string(E::GetJsonInt(o, k)); }
std::string ReadLong(const JsonValue& o, const char* k) { return std::to_string(E::GetJsonLong(o, k)); }
// to_string writes six decimals, so a default of 0.0f appears as 0.000000 in the table.
std::string ReadFloat(const JsonValue& o, const char* k) { return std::to_string(E::GetJsonFloat(o, k)); }
std::string ReadFloatAbs(const JsonValue& o, const char* k) { return std::to_string(E::GetJsonFloatAbs(o, k)); }
std::string ReadString(const JsonValue& o, const char* k) { return E::GetJsonString(o, k).value_or("<null>"); }

struct WrongKindCase {
    Reader read;
    const char* key;
    const char* expected;  // the default, as text
    const char* logged;    // the whole line
};

class WrongKindTest : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(WrongKindTest, LogsOneLineAndGivesTheDefault) {
    const WrongKindCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(c.read(kRecord, c.key), c.expected);
    // Stops the test here if nothing was logged, since the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, c.logged);
    EXPECT_EQ(CastLogs(log), 1u);
}

// The logged type describes the stored value, not the type asked for: 2 is a 32-bit integer for
// the float and the string read alike. GetJsonFloat refuses that whole number although
// GetJsonFloatAbs accepts it, and GetJsonFloatAbs in turn refuses a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongKindTest,
    ::testing::Values(
        WrongKindCase{ReadFloat, "whole", "0.000000", "!! Invalid Cast value:2 type:32-bit integer"},
        WrongKindCase{ReadInt, "big", "0", "!! Invalid Cast value:5000000000 type:64-bit integer"},
        WrongKindCase{ReadInt, "real", "0", "!! Invalid Cast value:1.5 type:real"},
        WrongKindCase{ReadLong, "real", "0", "!! Invalid Cast value:1.5 type:real"},
        WrongKindCase{ReadLong, "huge", "0", "!! Invalid Cast value:18446744073709551615 type:integer beyond 64 bits"},
        WrongKindCase{ReadFloatAbs, "big", "0.000000", "!! Invalid Cast value:5000000000 type:64-bit integer"},
        WrongKindCase{ReadInt, "text", "0", "!! Invalid Cast value:abc type:string"},
        WrongKindCase{ReadFloatAbs, "flag", "0.000000", "!! Invalid Cast value:true type:boolean"},
        WrongKindCase{ReadString, "whole", "", "!! Invalid Cast value:2 type:32-bit integer"},
        WrongKindCase{ReadString, "list", "", "!! Invalid Cast value:[1] type:array"}));

// 1e300 fits a double but lies far above the float maximum of about 3.4e38. The result is
// infinity, not an exception or the default.
TEST(JsonAccessor, RealBeyondSinglePrecisionIsInfinite) {
    const JsonValue record = JsonValue::parse(R"({"far": 1e300, "near": -1e300})");
    EXPECT_EQ(E::GetJsonFloat(record, "far"), std::numeric_limits<float>::infinity());
    // The sign is kept: GetJsonFloatAbs returns negative infinity here, not an absolute value.
    EXPECT_EQ(E::GetJsonFloatAbs(record, "near"), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace og

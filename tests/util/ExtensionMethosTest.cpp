/*
 * Checks conversion of millisecond timestamps to local calendar fields, name search in an object
 * tree, vectors written as comma-separated text, and cutting UTF-8 text by byte positions. The
 * tests mostly feed table rows through one static function and compare with literal results. The
 * time zone is state of the whole process, so its fixture remembers the old setting before a test
 * changes it and restores it afterwards. The vector tests also chain writing and reading to show
 * that a float survives the trip through text. The substring tests cover both where a cut lands
 * and how bytes that form no whole character come out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "util/ExtensionMethos.h"

namespace og {
namespace {

// Runs a test in a fixed time zone and puts the previous one back.
class TimeZoneTest : public ::testing::Test {
protected:
    // The 1 makes setenv overwrite an existing value. tzset must follow, because changing the
    // environment alone need not change the zone the C library already uses.
    void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // An unset TZ and an empty one can mean different zones, so a variable that was absent is
    // removed again rather than set to empty text. The closing tzset makes the restored value take
    // effect.
    void TearDown() override {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Runs when the fixture is built, before a test body can call SetZone. The text is copied
    // because the pointer from getenv may become invalid once setenv changes the variable.
    std::optional<std::string> _saved =
        std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(TimeZoneTest, ConvertDateTimeGivesLocalCalendarFields) {
    struct Case {
        const char* zone;
        int64_t ms;
        int year, month, day, hour, minute, second, millisecond;
    };
    // The sign in a POSIX zone text is reversed: KST-9 is nine hours ahead of UTC and EST5 five
    // behind. So 22:13:20 on 14 November becomes 07:13:20 on the 15th in KST-9. Times before 1970
    // round down to the earlier second: -1 ms is 23:59:59 plus 999 ms, not second 0 minus 1 ms.
    const Case cases[] = {
        {"UTC0", 0, 1970, 1, 1, 0, 0, 0, 0},         {"UTC0", 1'500, 1970, 1, 1, 0, 0, 1, 500},
        {"UTC0", -1, 1969, 12, 31, 23, 59, 59, 999}, {"UTC0", 1'700'000'000'123, 2023, 11, 14, 22, 13, 20, 123},
        {"KST-9", 0, 1970, 1, 1, 9, 0, 0, 0},        {"KST-9", 1'700'000'000'123, 2023, 11, 15, 7, 13, 20, 123},
        {"EST5", 0, 1969, 12, 31, 19, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetZone(c.zone);
        const LocalDateTime t = ExtensionMethos::ConvertDateTime(c.ms);
        const std::string what = std::string(c.zone) + " " + std::to_string(c.ms);
        // The C tm struct counts years from 1900 and months from 0, while its days already start
        // at 1.
        EXPECT_EQ(t.time.tm_year + 1900, c.year) << what;
        EXPECT_EQ(t.time.tm_mon + 1, c.month) << what;
        EXPECT_EQ(t.time.tm_mday, c.day) << what;
        EXPECT_EQ(t.time.tm_hour, c.hour) << what;
        EXPECT_EQ(t.time.tm_min, c.minute) << what;
        EXPECT_EQ(t.time.tm_sec, c.second) << what;
        EXPECT_EQ(t.millisecond, c.millisecond) << what;
    }
}

// Two objects share the name Target. The search must return the one three levels down under First,
// although the other is a direct child of the root; a level-by-level search would return that
// nearer one.
TEST(ExtensionMethosFindChild, SearchesEachChildsSubtreeBeforeTheNextSibling) {
    engine::Runtime rt;
    engine::SceneObject& root = rt.CreateObject("Root");
    engine::SceneObject& first = rt.CreateObject("First", &root.transform());
    engine::SceneObject& middle = rt.CreateObject("Middle", &first.transform());
    engine::SceneObject& deep = rt.CreateObject("Target", &middle.transform());
    engine::SceneObject& second = rt.CreateObject("Target", &root.transform());
    engine::SceneObject& leaf = rt.CreateObject("Leaf", &second.transform());

    struct Case {
        engine::Transform* from;
        const char* name;
        engine::Transform* expected;
    };
    const Case cases[] = {
        {&root.transform(), "Target", &deep.transform()},
        {&root.transform(), "First", &first.transform()},
        {&root.transform(), "Leaf", &leaf.transform()},
        {&root.transform(), "Root", nullptr},    // the start node is never compared
        {&root.transform(), "target", nullptr},  // case-sensitive
        {&root.transform(), "Missing", nullptr},
        {&middle.transform(), "Target", &deep.transform()},
        {&deep.transform(), "Target", nullptr},  // no children
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionMethos::FindChildRecursive(*c.from, c.name), c.expected)
            << c.from->gameObject().name() << " / " << c.name;
}

// The text has just enough digits to read back as the same float: 0.1f gives 0.1 rather than
// 0.100000001, and very small values switch to exponent form.
TEST(ExtensionMethosVector, ToCommaStringUsesShortestFloatText) {
    struct Case {
        engine::Vec3 vec;
        const char* expected;
    };
    const Case cases[] = {
        {{1.5f, 0.0f, -2.0f}, "1.5,0,-2"},
        {{0.1f, 100.0f, -0.25f}, "0.1,100,-0.25"},
        {{123456.79f, 1e-7f, 3.0f}, "123456.79,1e-07,3"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethos::ToCommaString(c.vec), c.expected);
}

TEST(ExtensionMethosVector, ToVector3ReadsBackToCommaString) {
    // Values that are hard to carry through text: 1/3 has no finite decimal form, and 16777217 is
    // 2^24 + 1, which a float cannot hold and stores as 16777216. The comparison is exact, so a
    // lost digit fails.
    const engine::Vec3 original{1.0f / 3.0f, -0.1f, 16777217.0f};
    EXPECT_EQ(ExtensionMethos::ToVector3(ExtensionMethos::ToCommaString(original)), original);
}

TEST(ExtensionMethosVector, ToVector3ParsesFirstThreePieces) {
    struct Case {
        const char* text;
        engine::Vec3 expected;
    };
    // Pieces after the third are not parsed, which is why the x in the third row does no harm. The
    // -0 row passes because negative zero equals zero.
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}},     {"1.5,-2,0.25", {1.5f, -2, 0.25f}}, {"1,2,3,4,x", {1, 2, 3}},
        {" 1, 2 ,3 ", {1, 2, 3}}, {"1e2,-0,.5", {100, 0, 0.5f}},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethos::ToVector3(c.text), c.expected) << c.text;
}

// Three complete numbers are required. A trailing comma leaves an empty third piece, 3x has a
// character left over, and 1e99 is beyond the range of float.
TEST(ExtensionMethosVector, ToVector3RejectsShortOrNonNumericText) {
    for (const char* text :
         {"", "1", "1,2", "1,2,", "a,2,3", "1,,3", "1,2,3x", "1;2;3", "1 2,3,4", "1e99,0,0", "#,1,2"})
        EXPECT_THROW(ExtensionMethos::ToVector3(text), std::invalid_argument) << text;
}

TEST(ExtensionMethosSubString, CutsByBytePositions) {
    struct Case {
        const char* text;
        int start;
        int length;
        const char* expected;
    };
    // Start and length count bytes, and é takes two. A negative start counts as 0 and a length
    // past the end is cut short. The texts are split into adjacent literals because a hex escape
    // swallows all hex digits that follow: the b in \xA9b would become part of the escape.
    const Case cases[] = {
        {"abcdef", 1, 3, "bcd"},
        {"abcdef", 1, -1, ""},
        {"abcdef", 0, 0, ""},
        {"ab", 0, 2, "ab"},
        {"ab", 0, 99, "ab"},
        {"abcdef", -5, 2, "ab"},
        {"abcdef", 4, 10, "ef"},
        {"abcdef", 6, 1, ""},
        {"abcdef", 99, 1, ""},
        {"", 0, 1, ""},
        {"a\xC3\xA9"
         "b",
         1, 2, "\xC3\xA9"},  // aéb: é
        {"a\xC3\xA9"
         "b",
         2, 2, "b"},  // start inside é moves past it, one byte fewer
        {"a\xC3\xA9"
         "b",
         0, 4,
         "a\xC3\xA9"
         "b"},
        {"a\xC3\xA9"
         "b",
         0, 2, "a"},  // é does not fit in the second byte
        {"\xC3\xA9"
         "a",
         0, 1, ""},  // éa: the pair overshoots a count of 1
        {"\xC3\xA9"
         "a",
         0, 3,
         "\xC3\xA9"
         "a"},
        {"\xC3\xA9"
         "a",
         1, 2, "a"},
        // A three-byte character is walked as a pair: the cut leaves bytes without their
        // whole character, which become U+FFFD.
        {"\xEA\xB0\x80", 0, 3, "\xEF\xBF\xBD"},
        {"\xEA\xB0\x80\xEB\x82\x98", 3, 3, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Walks ending exactly on the last byte stay inside the text.
        {"ab\xC3\xA9", 2, 2, "\xC3\xA9"},
        {"ab\xC3\xA9", 3, 1, ""},
    };
    // One capture spans all cases, so a row that returned the right text by way of a logged
    // failure would still be caught below.
    engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionMethos::SubStringCustom(c.text, c.start, c.length), c.expected)
            << c.text << " " << c.start << " " << c.length;
    EXPECT_TRUE(log.Lines().empty()) << "no case should reach the failure path";
}

// A byte that cannot continue the sequence before it is replaced on its own. After E0 the next
// byte must be at least A0, so E0 80 80 yields three replacements. F0 9F 98 is a proper start of a
// four-byte character that merely stops early, so its three bytes share one.
TEST(ExtensionMethosSubString, IllFormedBytesBecomeOneReplacementEach) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Whole-text cuts; every case walks to exactly its last byte.
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // U+1F600, kept
        {"\xE0\xA0\x80"
         "a",
         "\xE0\xA0\x80"
         "a"},                                                                     // U+0800, kept
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong pair
        {"\xED\xA0\x80\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xE0\x80\x80"
         "a",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "a"},                                                                     // overlong triple
        {"\xF0\x8F\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong quad
        {"\xF0\x9F\x98"
         "a",
         "\xEF\xBF\xBD"
         "a"},  // truncated: one replacement
    };
    for (const Case& c : cases) {
        // The view's size counts bytes up to the terminating zero, the unit in which the function
        // takes its length.
        const auto length = static_cast<int>(std::string_view(c.text).size());
        EXPECT_EQ(ExtensionMethos::SubStringCustom(c.text, 0, length), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace og

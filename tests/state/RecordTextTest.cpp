// Record texts: every field of every record survives the trip, null lists stay null and
// empty ones empty, and a damaged or foreign text is an error, never a half-read record.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

#include "state/AccountData.h"
#include "state/Base64.h"
#include "state/EtcData.h"
#include "state/InvenData.h"
#include "state/RecordText.h"
#include "state/StoreData.h"

namespace og {
namespace {

// Encodes and decodes one record, checking the text on the way. The cloud text joins records with
// semicolons, so a semicolon inside a record would split it into two fields.
template <class T>
T RoundTrip(const T& record) {
    const std::string text = RecordText::Encode(record);
    EXPECT_EQ(text.find(';'), std::string::npos);
    EXPECT_NO_THROW(Base64::Decode(text));
    return RecordText::Decode<T>(text);
}

TEST(RecordTextTest, AccountAndMiscKeepEveryField) {
    // The values go beyond what the game accepts, such as ship -3. The text layer carries any
    // 32-bit integer; whether the value makes sense is checked elsewhere, when a record is loaded
    // or imported.
    const AccountData account{._score = INT_MAX, ._ship = -3, ._planet = 7};
    EXPECT_EQ(RoundTrip(account), account);
    for (const EtcData etc : {EtcData{true, false, 0}, EtcData{false, true, 4}, EtcData{true, true, INT_MIN}})
        EXPECT_EQ(RoundTrip(etc), etc);
}

TEST(RecordTextTest, InventoryKeepsListOrderAndNullVersusEmpty) {
    struct Case {
        std::optional<std::vector<int>> ships;
        std::optional<std::vector<int>> planets;
    };
    // The first case repeats ship 1 and is unsorted, so the trip may neither merge nor reorder
    // items. The others pair null with empty both ways round and null with null.
    const Case cases[] = {
        {std::vector<int>{3, 1, 2, 1}, std::vector<int>{5, 4}},
        {std::vector<int>{}, std::nullopt},
        {std::nullopt, std::vector<int>{}},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        InvenData data;
        data._money = -250;
        data._ships = c.ships;
        data._planets = c.planets;
        const InvenData back = RoundTrip(data);
        EXPECT_EQ(back, data);
        // Comparing the records already tells null from empty. These two checks say which list was
        // at fault.
        EXPECT_EQ(back._ships.has_value(), c.ships.has_value());
        EXPECT_EQ(back._planets.has_value(), c.planets.has_value());
    }
}

// JSON object keys are strings, so the map's integer keys have to be turned into text and back.
// The keys -1 and INT_MAX test the sign and the upper end of that conversion.
TEST(RecordTextTest, StoreKeepsListAndMapIncludingNulls) {
    StoreData data;
    data._ownedList = std::vector<int>{9, 2, 40};
    data._itemToIdTbl = std::map<int, int>{{-1, 5}, {10, 20}, {INT_MAX, INT_MIN}};
    EXPECT_EQ(RoundTrip(data), data);
    // The list becomes null while the map is empty, and further down the reverse, so neither can
    // be mistaken for the other.
    data._ownedList.reset();
    data._itemToIdTbl = std::map<int, int>{};
    EXPECT_EQ(RoundTrip(data), data);
    data._ownedList = std::vector<int>{};
    data._itemToIdTbl.reset();
    EXPECT_EQ(RoundTrip(data), data);
}

// A fresh record starts with empty containers. Null appears only when it was stored or set that
// way.
TEST(RecordTextTest, ANewInventoryAndStoreHaveEmptyListsNotNull) {
    EXPECT_EQ(InvenData{}._ships, std::vector<int>{});
    EXPECT_EQ(StoreData{}._itemToIdTbl, (std::map<int, int>{}));
}

// A text made of the given JSON, for the damaged cases.
std::string TextOf(std::string_view json) { return Base64::Encode(json); }

struct BadCase {
    const char* name;
    std::string text;
    const char* messagePart;
};

class BadRecordTextTest : public ::testing::TestWithParam<BadCase> {};

// Each text is read as an InvenData, so a perfectly valid AccountData text is an error here as
// well. The message part makes sure the text failed for the intended reason and not at an earlier
// step.
TEST_P(BadRecordTextTest, IsAnErrorThatSaysWhy) {
    try {
        RecordText::Decode<InvenData>(GetParam().text);
        FAIL() << "accepted";
    } catch (const RecordTextError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
    }
}

// The cases follow the order of reading: Base64, then a JSON object, then the class name, then the
// fields. NotJson lacks its closing brace, and TooLarge is one more than the largest int. The
// parts name the class and field where one is known, as in "InvenData._planets: missing".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTextTest,
    ::testing::Values(
        BadCase{"NotBase64", "eyJ$", "invalid Base64"}, BadCase{"Empty", "", "not a JSON object"},
        BadCase{"NotJson", TextOf("{\"$type\":\"InvenData\""), "not a JSON object"},
        BadCase{"JsonArray", TextOf("[1,2]"), "not a JSON object"},
        BadCase{"OtherClass", RecordText::Encode(AccountData{}), "expected class InvenData, found \"AccountData\""},
        BadCase{"NoClass", TextOf(R"({"_money":1,"_ships":[],"_planets":[]})"), "found no record class"},
        BadCase{"MissingField", TextOf(R"({"$type":"InvenData","_money":1,"_ships":[]})"),
                "InvenData._planets: missing"},
        BadCase{"WrongKind", TextOf(R"({"$type":"InvenData","_money":"1","_ships":[],"_planets":[]})"),
                "InvenData._money: not a 32-bit integer"},
        BadCase{"TooLarge", TextOf(R"({"$type":"InvenData","_money":2147483648,"_ships":[],"_planets":[]})"),
                "not a 32-bit integer"},
        BadCase{"Fraction", TextOf(R"({"$type":"InvenData","_money":1.5,"_ships":[],"_planets":[]})"),
                "not a 32-bit integer"},
        BadCase{"ListOfStrings", TextOf(R"({"$type":"InvenData","_money":1,"_ships":["1"],"_planets":[]})"),
                "InvenData._ships: holds an item that is not a 32-bit integer"},
        BadCase{"ListIsObject", TextOf(R"({"$type":"InvenData","_money":1,"_ships":{},"_planets":[]})"),
                "InvenData._ships: not a list"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordTextTest, StoreMapKeysMustBePlainIntegers) {
    // Some of these would pass a lenient number parser: "01", "+1" and " 1" all read as 1.
    // Accepting them would let several spellings in one object stand for the same key.
    for (const char* key : {"x", "01", "+1", " 1", "2147483648", ""}) {
        const std::string json =
            std::string(R"({"$type":"StoreData","_ownedList":[],"_itemToIdTbl":{")") + key + R"(":1}})";
        EXPECT_THROW(RecordText::Decode<StoreData>(TextOf(json)), RecordTextError) << key;
    }
    // A minus sign is part of a plain integer, so "-7" must be read.
    const std::string good = R"({"$type":"StoreData","_ownedList":[],"_itemToIdTbl":{"-7":1}})";
    EXPECT_EQ(RecordText::Decode<StoreData>(TextOf(good))._itemToIdTbl, (std::map<int, int>{{-7, 1}}));
}

// A 1 is not taken as true. The other fields are valid, so _soundOff is the one cause of the
// error.
TEST(RecordTextTest, BooleansAreNotNumbers) {
    const std::string json = R"({"$type":"EtcData","_soundOff":1,"_effectOff":false,"_slideSensitivity":4})";
    EXPECT_THROW(RecordText::Decode<EtcData>(TextOf(json)), RecordTextError);
}

}  // namespace
}  // namespace og

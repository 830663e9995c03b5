// Table lists written as one text of comma-separated pieces.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/CommonUtil.h"

namespace og {
namespace {

struct IntCase {
    const char* text;
    std::vector<int> expected;
};

class IntListTest : public ::testing::TestWithParam<IntCase> {};

// The whole list is compared, so a wrong count or order fails as well as a wrong number.
TEST_P(IntListTest, ParsesEachPiece) {
    EXPECT_EQ(CommonUtil::ConvertStrToList<int>(GetParam().text), GetParam().expected);
}

// Empty text gives an empty list, not one failed empty piece. Spaces and tabs around a number are
// dropped, and the last row holds both limits of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, IntListTest,
                         ::testing::Values(IntCase{"", {}}, IntCase{" 1, 2 ,3 ", {1, 2, 3}},
                                           IntCase{"0,90,180", {0, 90, 180}}, IntCase{"-45,+45", {-45, 45}},
                                           IntCase{"\t7\t", {7}},
                                           IntCase{"2147483647,-2147483648", {2147483647, -2147483648}}));

class BadIntListTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadIntListTest, Throws) {
    EXPECT_THROW(CommonUtil::ConvertStrToList<int>(GetParam()), std::invalid_argument) << GetParam();
}

// One bad piece rejects the whole text: an empty piece beside a comma, a value one past either int
// limit, or characters left over after the number, as in 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, BadIntListTest,
                         ::testing::Values("1,,2", "1,2,", ",1", " ", "1.5", "2147483648", "-2147483649", "0x10", "+",
                                           "+-1", "- 1", "1 2", "a"));

TEST(StringList, KeepsInnerSpacesAndCutsOnlyOuterSpaces) {
    // Trimming works on the whole text, not on each piece, so the space after the comma stays.
    EXPECT_EQ(CommonUtil::ConvertStrToList<std::string>("a, b"), (std::vector<std::string>{"a", " b"}));
    EXPECT_EQ(CommonUtil::ConvertStrToList<std::string>("  x,y  "), (std::vector<std::string>{"x", "y"}));
    // Only U+0020 is cut at the ends.
    EXPECT_EQ(CommonUtil::ConvertStrToList<std::string>("\tx"), (std::vector<std::string>{"\tx"}));
    // Empty pieces are kept, also after a trailing comma: three commas give four entries.
    EXPECT_EQ(CommonUtil::ConvertStrToList<std::string>("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(CommonUtil::ConvertStrToList<std::string>("").empty());
}

}  // namespace
}  // namespace og

/*
 * Checks the helpers of CommonUtil: mapping languages, reading hex colors, asking the engine about
 * the network and quitting, and creating objects by class name. The classes for the last group are
 * registered at file scope, before a test runs, and stay registered for the whole program, so the
 * tests of that group share one registry. The tests that change engine answers hold a Runtime of
 * their own, while the language and color tests need no set-up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "util/CommonUtil.h"

namespace og {

// Classes created by name in the tests below.
class TestShape : public Creatable {
public:
    virtual int Sides() const = 0;
};
// The number of sides tells the tests which class was really created behind a TestShape pointer.
class TestTriangle : public TestShape {
public:
    int Sides() const override { return 3; }
};
class TestSquare : public TestShape {
public:
    int Sides() const override { return 4; }
};
// Registered like the shapes but not derived from TestShape, so that creating it succeeds and only
// the cast can fail.
class TestNotAShape : public Creatable {};

// Only concrete classes are registered; TestShape has a pure virtual method and cannot be created.
OG_REGISTER_CLASS(TestTriangle);
OG_REGISTER_CLASS(TestSquare);
OG_REGISTER_CLASS(TestNotAShape);
// Compiles and links against the registration above, as a user of the class would.
OG_LINK_CLASS(TestTriangle);

namespace {

using engine::Color;
using engine::SystemLanguage;

TEST(CommonUtilLanguage, OnlyKoreanMapsToKr) {
    const std::pair<SystemLanguage, LangType> systemCases[] = {
        {SystemLanguage::Korean, LangType::Kr},   {SystemLanguage::English, LangType::En},
        {SystemLanguage::Japanese, LangType::En}, {SystemLanguage::Chinese, LangType::En},
        {SystemLanguage::Other, LangType::En},
    };
    for (const auto& [language, expected] : systemCases)
        EXPECT_EQ(CommonUtil::GetLangType(language), expected) << static_cast<int>(language);

    // A language type without texts of its own falls back to "en", so Jp, Cn and Tw do not give
    // codes of their own.
    const std::pair<LangType, const char*> stringCases[] = {
        {LangType::En, "en"}, {LangType::Kr, "kr"}, {LangType::Jp, "en"}, {LangType::Cn, "en"}, {LangType::Tw, "en"},
    };
    for (const auto& [type, expected] : stringCases)
        EXPECT_EQ(CommonUtil::GetLangString(type), expected) << static_cast<int>(type);

    // The text has to match "kr" exactly: another case, a trailing space or an empty text gives En
    // and not an error.
    const std::pair<const char*, LangType> textCases[] = {
        {"kr", LangType::Kr}, {"KR", LangType::En},  {"Kr", LangType::En}, {"en", LangType::En},
        {"", LangType::En},   {"kr ", LangType::En}, {"jp", LangType::En},
    };
    for (const auto& [text, expected] : textCases)
        EXPECT_EQ(CommonUtil::GetLangType(std::string_view(text)), expected) << text;
}

TEST(CommonUtilColor, ConvertsSixHexDigits) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Each pair of digits is one channel divided by 255: in "FF8000" they are 255, 128 and 0,
    // giving 1, about 0.502 and 0. Alpha stays 1 even with eight digits, as "00000000" shows, and
    // an empty text gives white instead of an error.
    const Case cases[] = {
        {"FF8000", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"ff8000", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"00000000", {0, 0, 0, 1}},
        {"0000FFxyz", {0, 0, 1, 1}},  // after the sixth character nothing is read
        {"1a2B3c", {26.0f / 255.0f, 43.0f / 255.0f, 60.0f / 255.0f, 1.0f}},
        {"", Color::White()},
    };
    for (const Case& c : cases) {
        const Color color = CommonUtil::ConvertHexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.text;
    }
    // Fixes the divisor as a plain number: 128 / 255 is 0.50196, while dividing by 256 would give
    // 0.5 and miss the tolerance.
    EXPECT_NEAR(CommonUtil::ConvertHexToColor("FF8000").g, 0.50196f, 1e-5f);
}

// Signs, a leading space and "0x" are accepted by the usual number parsers of the standard
// library, so these cases hold the function to checking each of the six characters itself.
TEST(CommonUtilColor, RejectsShortOrNonHexText) {
    for (const char* text :
         {"F", "FF800", "#FF8000", "GG0000", "FF80 0", " FF8000", "+F0000", "-F0000", "0x1234", "FF80g0"})
        EXPECT_THROW(CommonUtil::ConvertHexToColor(text), std::invalid_argument) << text;
}

// googletest builds a new fixture for each test, so each one starts with a new Runtime.
class ApplicationTest : public ::testing::Test {
protected:
    engine::Runtime runtime;  // owns the answers the test changes
};

TEST_F(ApplicationTest, ConnectingInternetFollowsReachability) {
    using engine::NetworkReachability;
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ViaCarrierDataNetwork, true},
        {NetworkReachability::ViaLocalAreaNetwork, true},
    };
    for (const auto& [reachability, expected] : cases) {
        engine::Application::SetInternetReachability(reachability);
        EXPECT_EQ(CommonUtil::ConnectingInternet(), expected) << static_cast<int>(reachability);
    }
}

TEST_F(ApplicationTest, ExitAsksTheEngineToQuit) {
    // Makes sure that the request seen below comes from Exit and was not there before.
    ASSERT_FALSE(engine::Application::quitRequested());
    CommonUtil::Exit();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// The two squares compared below exist at the same time, until the end of that statement, so a
// reused address cannot make them look equal.
TEST(CommonUtilCreate, CreatesTheClassNamedExactly) {
    engine::LogCapture log;
    const std::pair<const char*, int> cases[] = {{"TestTriangle", 3}, {"TestSquare", 4}};
    for (const auto& [name, sides] : cases) {
        const std::unique_ptr<TestShape> shape = CommonUtil::CreateInstanceToString<TestShape>(name);
        ASSERT_NE(shape, nullptr) << name;
        EXPECT_EQ(shape->Sides(), sides) << name;
    }
    // Each call makes a new object.
    EXPECT_NE(CommonUtil::CreateInstanceToString<TestShape>("TestSquare"),
              CommonUtil::CreateInstanceToString<TestShape>("TestSquare"));
    EXPECT_NE(CommonUtil::CreateInstanceToString<TestTriangle>("TestTriangle"), nullptr);
    // A successful creation writes nothing to the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CommonUtilCreate, UnknownNameLogsAndGivesNull) {
    // Names are compared with their case and without a namespace, so "testtriangle" and
    // "og::TestTriangle" are as unknown as an empty name.
    for (const char* name : {"TestCircle", "testtriangle", "og::TestTriangle", ""}) {
        engine::LogCapture log;
        EXPECT_EQ(CommonUtil::CreateInstanceToString<TestShape>(name), nullptr) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(log.Lines()[0].text, std::string(name) + " Class not Found!");
    }
}

// A known name with the wrong type throws, unlike an unknown name, which gives null. The second
// case asks for a sibling: a triangle is a TestShape but not a TestSquare.
TEST(CommonUtilCreate, ClassOfAnotherTypeIsACastError) {
    EXPECT_THROW(CommonUtil::CreateInstanceToString<TestShape>("TestNotAShape"), std::bad_cast);
    EXPECT_THROW(CommonUtil::CreateInstanceToString<TestSquare>("TestTriangle"), std::bad_cast);
}

TEST(CommonUtilCreate, NameCanBeRegisteredOnlyOnce) {
    // Makes a square under the triangle's name, so a replaced registration would show as 4 sides
    // instead of 3 in the last check.
    const auto make = [] { return std::unique_ptr<Creatable>(std::make_unique<TestSquare>()); };
    EXPECT_THROW(CommonUtil::RegisterClass("TestTriangle", make), std::logic_error);
    // The first registration still stands.
    EXPECT_EQ(CommonUtil::CreateInstanceToString<TestShape>("TestTriangle")->Sides(), 3);
}

}  // namespace
}  // namespace og

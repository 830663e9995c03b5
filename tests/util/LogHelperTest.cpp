/*
 * Checks which messages LogHelper passes on to the engine log, and with what level and attached
 * object. Channel filtering depends on two lists that live in static state and are handed out by
 * reference, so a change made by one test would reach the next. Tests that edit the lists
 * therefore use a fixture that copies them first and writes them back at the end. Output is read
 * through sinks that must be registered before the logging call and hold what they received until
 * they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "util/LogHelper.h"

namespace og {
namespace {

using engine::LogLevel;

// Every log line with the object it was attached to.
class ContextLog {
public:
    // The text is an own copy, while the context is a bare pointer that is not owned and serves
    // for comparing identity.
    struct Line {
        LogLevel level;
        std::string text;
        const engine::Object* context;
    };
    // Registers a sink that captures this, so the object must stay at its address until the
    // destructor removes the sink.
    ContextLog()
        : _id(engine::Log::AddSink([this](const engine::LogLine& l) {
              lines.push_back({l.level, std::string(l.text), l.context});
          })) {}
    ~ContextLog() { engine::Log::RemoveSink(_id); }
    // A copy would hold the same sink id and remove it a second time, while the sink kept writing
    // to the first object.
    ContextLog(const ContextLog&) = delete;
    ContextLog& operator=(const ContextLog&) = delete;

    // Must stay declared above _id: members are built in this order, and _id's initializer
    // registers the sink that appends here.
    std::vector<Line> lines;

private:
    engine::Log::SinkId _id;
};

// Channel lists set per test and put back afterwards.
class ChannelTest : public ::testing::Test {
protected:
    // Also runs after a failed ASSERT in the test body, so the lists are restored in that case
    // too.
    void TearDown() override {
        LogHelper::loggerProperties() = _logged;
        LogHelper::exceptloggerProperties() = _excepted;
    }

private:
    // Copies, not references, taken when the fixture is built and so before the test body edits
    // the lists.
    std::vector<std::string> _logged = LogHelper::loggerProperties();
    std::vector<std::string> _excepted = LogHelper::exceptloggerProperties();
};

// Uses no fixture and sets nothing up, so it depends on other tests restoring the lists. With root
// in the list even an empty channel name passes.
TEST(LogHelperChannels, InitialListsLogEveryChannel) {
    EXPECT_EQ(LogHelper::loggerProperties(), std::vector<std::string>{"root"});
    EXPECT_TRUE(LogHelper::exceptloggerProperties().empty());
    for (const char* channel : {"root", "battle", "ui", ""}) EXPECT_TRUE(LogHelper::CanLogging(channel)) << channel;
}

// A channel passes if it is not in the excepted list and the logged list holds either its exact
// name or root. An empty logged list therefore blocks all channels.
TEST_F(ChannelTest, CanLoggingFollowsBothLists) {
    struct Case {
        std::vector<std::string> logged;
        std::vector<std::string> excepted;
        const char* channel;
        bool expected;
    };
    const Case cases[] = {
        {{"root"}, {"battle"}, "battle", false},  // excepted wins over root
        {{"root"}, {"battle"}, "ui", true},
        {{"ui"}, {}, "ui", true},
        {{"ui"}, {}, "battle", false},
        {{"ui", "battle"}, {}, "battle", true},
        {{"ui", "root"}, {}, "net", true},  // root anywhere in the list
        {{"ui"}, {"ui"}, "ui", false},
        {{}, {}, "ui", false},
        {{"UI"}, {}, "ui", false},  // exact comparison
    };
    for (const Case& c : cases) {
        LogHelper::loggerProperties() = c.logged;
        LogHelper::exceptloggerProperties() = c.excepted;
        EXPECT_EQ(LogHelper::CanLogging(c.channel), c.expected) << c.channel;
    }
}

TEST_F(ChannelTest, ChannelLogWritesOnlyWhenAllowed) {
    LogHelper::loggerProperties() = {"ui"};
    engine::LogCapture log;
    LogHelper::Log("ui", "shown");
    LogHelper::Log("battle", "hidden");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "shown");
}

// The cleared list would block any channel, yet the one-argument Log still writes.
TEST_F(ChannelTest, PlainLogIgnoresChannels) {
    LogHelper::loggerProperties().clear();
    engine::LogCapture log;
    LogHelper::Log("always");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "always"));
}

// The type of the second argument picks the overload: with an object pointer the first argument is
// the message, whereas with text, as in the channel tests, it is the channel.
TEST(LogHelperLevels, EachOverloadWritesItsLevelAndContext) {
    engine::Runtime rt;
    const engine::SceneObject& object = rt.CreateObject("Ship");
    ContextLog log;
    LogHelper::Log("info");
    LogHelper::Log("info about", &object);
    LogHelper::LogError("error");
    LogHelper::LogError("error about", &object);
    LogHelper::LogWarning("warning");
    LogHelper::LogWarning("warning about", &object);

    const ContextLog::Line expected[] = {
        {LogLevel::Info, "info", nullptr},       {LogLevel::Info, "info about", &object},
        {LogLevel::Error, "error", nullptr},     {LogLevel::Error, "error about", &object},
        {LogLevel::Warning, "warning", nullptr}, {LogLevel::Warning, "warning about", &object},
    };
    // Guards the loop below, which indexes both arrays by the same counter.
    ASSERT_EQ(log.lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(log.lines[i].level, expected[i].level) << i;
        EXPECT_EQ(log.lines[i].text, expected[i].text) << i;
        EXPECT_EQ(log.lines[i].context, expected[i].context) << i;
    }
}

// Compares with the engine's flag instead of a fixed value, so the test holds in debug and release
// builds.
TEST(LogHelperBuild, IsDebugBuildIsTheEngineFlag) {
    EXPECT_EQ(LogHelper::isDebugBuild(), engine::Application::isDebugBuild());
}

}  // namespace
}  // namespace og

// The trace file: one JSON object per line, frame-stamped, with log lines mirrored into it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"

namespace {

using engine::Trace;

// Gives each test a trace file of its own, which the test writes through the static Trace calls
// and reads back as lines. The trace is shared by the whole process, so the fixture closes it
// after every test, even one that stopped early, and then deletes the file. Tests close the trace
// before reading, so that everything written is on disk.
class TraceTest : public ::testing::Test {
protected:
    TraceTest()
        : path(std::filesystem::temp_directory_path() /
               ("trace-test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl")) {}
    ~TraceTest() override {
        Trace::Close();
        // Does nothing if the file was never created, as in the tests that open no trace.
        std::filesystem::remove(path);
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::filesystem::path path;
};

TEST_F(TraceTest, EachEmitIsOneLineWithFrameKindThenFieldsInOrder) {
    engine::Runtime rt;
    Trace::Open(path.string());
    EXPECT_TRUE(Trace::enabled());
    Trace::Emit("boot");
    // Two steps move the frame stamp from 0 for "boot" to 2 for "popup".
    rt.Step(0.1f);
    rt.Step(0.1f);
    Trace::Emit("popup", {{"type", "Msg"}, {"depth", 3}, {"ok", true}});
    Trace::Close();
    EXPECT_FALSE(Trace::enabled());
    // Compared as text and not as parsed JSON, because the order of the fields is part of what is
    // tested.
    EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"f":0,"k":"boot"})",
                                                 R"({"f":2,"k":"popup","type":"Msg","depth":3,"ok":true})"}));
}

TEST_F(TraceTest, LogLinesAreMirroredWhileOpenAndNotAfterClose) {
    Trace::Open(path.string());
    engine::Log::Warning("careful");
    engine::Log::Error("bad \"thing\"");
    Trace::Close();
    engine::Log::Info("after close");
    // No runtime is created here, so the lines carry frame 0.
    EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"f":0,"k":"log","level":"warning","text":"careful"})",
                                                 R"({"f":0,"k":"log","level":"error","text":"bad \"thing\""})"}));
}

TEST_F(TraceTest, EmitWithoutAnOpenTraceDoesNothing) {
    Trace::Emit("nobody", {{"x", 1}});
    EXPECT_FALSE(Trace::enabled());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TraceTest, OpeningAgainReplacesTheFileAndKeepsOneLogMirror) {
    Trace::Open(path.string());
    Trace::Emit("first");
    // Opens the same path without closing first. The "first" line must be gone, and "once" must
    // appear a single time, which it would not if each Open added another log mirror.
    Trace::Open(path.string());
    engine::Log::Info("once");
    Trace::Close();
    EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"f":0,"k":"log","level":"info","text":"once"})"}));
}

TEST_F(TraceTest, InvalidUtf8IsReplacedRatherThanThrown) {
    Trace::Open(path.string());
    // The byte 0xFF never occurs in valid UTF-8. The literal is split because b is a hex digit and
    // would otherwise be read as part of the escape.
    EXPECT_NO_THROW(Trace::Emit("text", {{"s", std::string("a\xff"
                                                           "b")}}));
    Trace::Close();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The bad byte comes back as U+FFFD, the replacement character, three bytes long in UTF-8; the
    // text around it is kept.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["s"],
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(TraceTest, AnUnwritablePathThrows) {
    EXPECT_THROW(Trace::Open("/nonexistent-dir/for/trace.jsonl"), std::runtime_error);
    // A failed Open must not leave the trace marked as enabled.
    EXPECT_FALSE(Trace::enabled());
}

}  // namespace

// Recording a run's input and playing it back: what each kind of input writes, a replay
// that feeds the same input at the same frames, and recordings the reader rejects.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/InputRecording.h"
#include "engine/script/ScenarioScript.h"
#include "engine/script/ScriptBackend.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using engine::InputRecording;
using engine::ScriptError;

// Records runs and replays them through stacked backends: the headless one innermost, a script or
// replay driver around it, and the recorder outermost, where it sees the input that the driver
// feeds in. `frames` holds the length of the latest run only, so a test that compares two runs
// must copy it before the second.
class InputRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {}
    void TearDown() override {}
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    // Runs a script headless with its input recorded; returns the recording's text.
    std::string RecordScript(const std::string& script, uint64_t seed) {
        engine::Runtime runtime;
        engine::ScenarioRunner runner(runtime);
        runner.Load(script);
        engine::HeadlessBackend headless;
        engine::ScriptBackend driver(headless, runner);
        {
            // The recorder lives in its own block so that it is gone, and its file finished,
            // before the text is read back.
            engine::RecordingBackend recording(driver, Path("script.rec"), {seed, {}});
            frames = engine::RunMainLoop(runtime, recording, {});
        }
        return og::test::ReadFile(Path("script.rec"));
    }
    // Replays a recording with its input recorded again; returns that second recording.
    std::string ReplayAndRecord(const std::string& text) {
        engine::Runtime runtime;
        engine::ScenarioRunner runner(runtime);
        // Parsing needs the runner, which also serves the replay backend that takes over the
        // parsed recording.
        InputRecording parsed = InputRecording::Parse(text, runner);
        engine::HeadlessBackend headless;
        engine::ReplayBackend replay(headless, std::move(parsed), runner);
        {
            // The seed is fixed at 42 and not taken from the parsed header, so the second
            // recording can equal the first only when that one was made with seed 42 as well.
            engine::RecordingBackend recording(replay, Path("again.rec"), {42, {}});
            frames = engine::RunMainLoop(runtime, recording, {});
        }
        return og::test::ReadFile(Path("again.rec"));
    }

    og::test::TempDir dir;
    uint64_t frames = 0;
};

TEST_F(InputRecordingTest, EveryKindOfInputIsWrittenWithItsFrame) {
    const std::string text = RecordScript(
        "wait 1\npointer down 10.5 20\nkey space press\nkey up down\nwait 1\n"
        "pointer move 30 40.25\npointer up 30 40.25\nkey up up\nfocus lost\nscreen 720 1280\nwait 2\n"
        "focus gained\nquit\n",
        42);
    // Within a frame the recording has its own order: focus, screen, key, then pointer. The
    // script's frame 1 puts the pointer before the keys, yet the keys are written first; in frame
    // 2 the focus and screen changes move ahead of the rest. Waits of 1, 1 and 2 place the last
    // input at frame 4, where `end` marks the length of the run.
    EXPECT_EQ(text,
              "orbitguard-input 2 seed 42\n"
              "1 key space press\n"
              "1 key up down\n"
              "1 pointer down 10.5 20\n"
              "2 focus lost\n"
              "2 screen 720 1280\n"
              "2 key up up\n"
              "2 pointer move 30 40.25\n"
              "2 pointer up 30 40.25\n"
              "4 focus gained\n"
              "4 quit\n"
              "4 end\n");
    EXPECT_EQ(frames, 4u);
}

TEST_F(InputRecordingTest, AReplayFeedsTheSameInputAtTheSameFramesAndStopsWhereTheRunDid) {
    // Coordinates such as 160.125 have an exact binary form, so they can pass through text and
    // back unchanged. The waits add up to 3 + 1 + 1 + 5 = 10 frames, with the last five after the
    // final input, so the replay must run on past its last event.
    const std::string first = RecordScript(
        "wait 3\npointer down 100 200\nwait 1\npointer move 160.125 200\nwait 1\npointer up 160.125 200\n"
        "key enter press\nwait 5\n",
        42);
    // Copied now because the replay overwrites `frames`.
    const uint64_t recordedFrames = frames;
    EXPECT_EQ(ReplayAndRecord(first), first);
    EXPECT_EQ(frames, recordedFrames);
    // A version-1 file (seed only) still replays.
    const std::string v1 = "orbitguard-input 1 seed 42" + first.substr(first.find('\n'));
    // The recorder writes a version 2 header whatever it replays, so the result equals `first` and
    // not the text passed in.
    EXPECT_EQ(ReplayAndRecord(v1), first);
}

TEST_F(InputRecordingTest, TheHeaderGivesTheSeedAndCommentsAndBlankLinesAreSkipped) {
    engine::Runtime runtime;
    engine::ScenarioRunner runner(runtime);
    const InputRecording r = InputRecording::Parse(
        "# made by hand\norbitguard-input 1 seed 18446744073709551615\n\n3 key space press  # fire\n"
        "3 dt 0.02\n7 pointer down 1 2\n9 end\n",
        runner);
    // The largest 64-bit unsigned value, which a signed or floating-point read would not keep.
    EXPECT_EQ(r.header.seed, 18446744073709551615u);
    EXPECT_EQ(r.version, 1);
    // Only input commands become events: the `dt` line goes to frameDeltas and `end` to endFrame.
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].frame, 3u);
    // The trailing comment and the spaces before it are cut off.
    EXPECT_EQ(r.events[0].command, "key space press");
    // Lines are counted as they stand in the text, with comments and blanks included: comment 1,
    // header 2, blank 3, key 4, dt 5, pointer 6.
    EXPECT_EQ(r.events[1].line, 6);
    EXPECT_FLOAT_EQ(r.frameDeltas.at(3), 0.02f);
    EXPECT_EQ(r.endFrame, 9u);
}

TEST_F(InputRecordingTest, AMalformedRecordingIsRejectedNamingTheLine) {
    // A version 1 header, which is why `reply` after it is an unknown command while the same line
    // under version 2 is checked for its form.
    const std::string header = "orbitguard-input 1 seed 3\n";
    const struct {
        std::string text;
        int line;
        std::string says;
    } cases[] = {
        {"", 1, "empty recording"},
        {"pointer down 1 2\n", 1, "expected the header"},
        {"orbitguard-input 3 seed 3\n", 1, "unsupported recording version 3"},
        {"orbitguard-input 1 seed 3 lang en\n", 1, "KEY VALUE pairs"},
        {"orbitguard-input 2 seed 3 lang\n", 1, "KEY VALUE pairs"},
        {header + "4 reply 0 3 GET u 200\n", 2, "unknown command: reply"},
        {"orbitguard-input 2 seed 3\n4 reply 0 0 GET u 200\n", 2, "usage: FRAME reply"},
        {"orbitguard-input 2 seed 3\n4 reply 0 3 GET u 200 colour=red\n", 2, "usage: FRAME reply"},
        {"orbitguard-input 2 seed 3\n4 reply 0 3 GET u 200\n5 reply 0 3 GET u 200\n", 3, "a second reply"},
        {"orbitguard-input 2 seed 3\n4 reply 0 3 GET u 200 file=missing\n", 2, "cannot read"},
        {"orbitguard-input 1 seed -3\n", 1, "expected the header"},
        {"orbitguard-input 1 seeds 3\n", 1, "expected the header"},
        {header + "5 pointer down 1 2\n3 key space press\n", 3, "comes before"},
        {header + "x play\n", 2, "expected: FRAME COMMAND"},
        {header + "4\n", 2, "expected: FRAME COMMAND"},
        {header + "4 wait 10\n", 2, "not a recorded command: wait"},
        {header + "4 click OkBt\n", 2, "not a recorded command: click"},
        {header + "4 pointer sideways 1 2\n", 2, "expected down, move or up"},
        {header + "4 key space\n", 2, "usage: key"},
        {header + "4 dt -1\n", 2, "usage: FRAME dt"},
        {header + "4 dt\n", 2, "usage: FRAME dt"},
        {header + "4 end now\n", 2, "usage: FRAME end"},
        {header + "4 end\n5 key space press\n", 3, "nothing may follow end"},
        {header + "# note\n\n4 bogus\n", 4, "unknown command: bogus"},
    };
    engine::Runtime runtime;
    engine::ScenarioRunner runner(runtime);
    for (const auto& c : cases) {
        try {
            InputRecording::Parse(c.text, runner);
            // Reached only when Parse did not throw, which means the bad text was accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            // The line must match exactly, while the message only has to contain the expected
            // words.
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(InputRecordingTest, WebRepliesAreRecordedWithTheirFramesAndReadBackWhole) {
    std::string big(5000, 'x');
    // Puts a NUL, a space, #, a newline, % and a carriage return into the body, still 5000 bytes
    // long. Written raw, # could start a comment and the newline would end the line. The length 6
    // is given because a C string would stop at the leading NUL.
    big.replace(10, 6, std::string("\0 #\n%\r", 6));
    // Three shapes of reply: a short body with a header, a failure with status 0 and only an error
    // text, and a large body with awkward bytes.
    const engine::HttpResponse answers[] = {
        {200, "{\"a\": \"b #c\"}", "", {{"Date", "Thu, 01 Jan 2026 00:00:05 GMT"}}},
        {0, "", "Could not connect # to host", {}},
        {200, big, "", {}},
    };
    std::vector<std::pair<uint64_t, engine::HttpResponse>> got;  // the frame each came at
    {
        engine::Runtime runtime;
        // Answers requests in place of a server. The sequence number counts from 0 and picks the
        // answer, and each reply is due sequence + 2 frames after its request: 2, 3 and 4.
        engine::HttpClient::SetReplySource([&](uint64_t sequence, const engine::HttpRequest& request) {
            return std::optional<engine::HttpExchange>(
                {sequence, request.method, request.url, answers[sequence], sequence + 2});
        });
        engine::ScenarioRunner runner(runtime);
        // Ten frames keep the run going well past the last reply at frame 4.
        runner.Load("wait 10\n");
        engine::HeadlessBackend headless;
        engine::ScriptBackend driver(headless, runner);
        engine::HttpClient client;
        // All three are sent before the main loop starts, at frame 0, so the frame a reply arrives
        // at equals its delay.
        for (int i = 0; i < 3; ++i)
            client.Get(
                std::string("http://a.test/x?q=%20&n=").append(std::to_string(i)),
                [&](const engine::HttpResponse& response) { got.emplace_back(runtime.time().frameCount, response); });
        engine::RecordingBackend recording(driver, Path("net.rec"), {7, {{"language", "korean"}}});
        engine::RunMainLoop(runtime, recording, {});
    }
    ASSERT_EQ(got.size(), 3u);
    for (uint64_t i = 0; i < 3; ++i) EXPECT_EQ(got[i].first, i + 2) << "request " << i << " answered after its frames";

    engine::Runtime runtime;
    engine::ScenarioRunner runner(runtime);
    // Load is given the path and not the text, because the large body lies in a folder named after
    // the recording. The recorder's block has closed by now, so the file is complete.
    const InputRecording r = InputRecording::Load(Path("net.rec"), runner);
    EXPECT_EQ(r.header.seed, 7u);
    EXPECT_EQ(r.header.Get("language"), "korean");
    // Stops the test if a reply is missing, before at() would throw for it.
    ASSERT_EQ(r.replies.size(), 3u);
    for (uint64_t i = 0; i < 3; ++i) {
        const engine::HttpExchange& e = r.replies.at(i);
        EXPECT_EQ(e.method, "GET");
        EXPECT_EQ(e.url, "http://a.test/x?q=%20&n=" + std::to_string(i));
        EXPECT_EQ(e.frames, i + 2);
        EXPECT_EQ(e.response.status, answers[i].status);
        EXPECT_EQ(e.response.error, answers[i].error);
        EXPECT_EQ(e.response.body, answers[i].body) << "reply " << i;
        // Looked up in lower case though it was stored as "Date", since header names are matched
        // without regard to case. For the two replies without the header, both lookups must agree
        // that it is missing.
        EXPECT_EQ(e.response.Header("date"), answers[i].Header("Date"));
    }
    // The file is named by the request's sequence number, here 2 for the third request.
    EXPECT_TRUE(std::filesystem::exists(Path("net.rec.replies/2"))) << "a large body lies beside the recording";
}

}  // namespace

// The GIF player's states, loop behaviour and loading, on the headless runtime.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "effects/GifImageWidget.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/UrlEncoding.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/runtime/Runtime.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"
#include "support/TwoPixelGif.h"

namespace {

using State = og::GifImageWidget::State;

// A 1x1 GIF of `frames` frames, each shown `delayCs` centiseconds; `rawLoop` < 0 leaves out
// the NETSCAPE2.0 block.
std::string MakeGif(int frames, int delayCs, int rawLoop) {
    std::string gif = "GIF89a";
    // The lengths are given explicitly because the strings contain zero bytes; without them each
    // string would end at its first zero.
    gif += std::string("\x01\x00\x01\x00\x80\x00\x00", 7);
    gif += std::string("\x00\x00\x00\xff\xff\xff", 6);
    if (rawLoop >= 0) {
        gif += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        // The count is written low byte first, so 1 becomes the bytes 1 and 0.
        gif += static_cast<char>(rawLoop & 0xff);
        gif += static_cast<char>(rawLoop >> 8);
        gif += '\0';
    }
    for (int i = 0; i < frames; ++i) {
        gif += std::string("\x21\xf9\x04\x04", 4);
        // The delay gets a single byte here, so it must stay within 0 to 255; 256 would come out
        // as 0.
        gif += static_cast<char>(delayCs);
        gif += std::string("\x00\x00\x00", 3);
        gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        // Clear, one pixel of colour i % 2, end; three-bit codes.
        gif += i % 2 ? std::string("\x02\x02\x4c\x01\x00", 5) : std::string("\x02\x02\x44\x01\x00", 5);
    }
    gif += ';';
    return gif;
}

// The pixels of the runtime texture a texture widget shows; empty when it shows none.
std::vector<uint8_t> ShownPixels(const engine::UiTexture& texture) {
    const engine::RuntimeTexture* shown = engine::RuntimeTexture::Find(texture.runtimeTexture());
    if (!shown) return {};
    // Returns a copy, so the result doesn't change when the widget moves on to another frame.
    return {shown->pixels().begin(), shown->pixels().end()};
}

// Matches the level and the whole text exactly. Despite the name it serves for warnings as well as
// errors.
bool ErrorLogged(const engine::LogCapture& log, engine::LogLevel level, std::string_view text) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.text == text) return true;
    return false;
}

// Puts a GIF widget beside a texture widget on one object and makes a temporary folder the
// streaming-assets folder. Tests write a file there, load it by name and then advance time with
// Step, at 1/60 s a call, so the timing of frames doesn't depend on the speed of the machine. Web
// loading is the exception and is waited for in real time.
class GifImageWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        og::GifImageWidget::SetStreamingAssetsPath(_dir.path());
        auto& object = _runtime.CreateObject("HouseAd");
        _texture = &object.AddComponent<engine::UiTexture>();
        _gif = &object.AddComponent<og::GifImageWidget>();
        Step();  // Start takes the texture beside it
    }
    // The path is static and would otherwise carry over to later tests, pointing at a folder that
    // belongs to this one.
    void TearDown() override { og::GifImageWidget::SetStreamingAssetsPath({}); }
    void Step() { _runtime.Step(1.0f / 60.0f); }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the widget reads it.
        std::ofstream(_dir.path() / name, std::ios::binary) << bytes;
    }
    // The frame indices shown, one entry per change, until playing ends or `frames` pass.
    std::vector<int> Watch(int frames) {
        // The frame already showing is the first entry, so a GIF that never moves on gives a list
        // of one.
        std::vector<int> shown{_gif->frameIndex()};
        for (int i = 0; i < frames && _gif->nowState() == State::Playing; ++i) {
            Step();
            if (_gif->frameIndex() != shown.back()) shown.push_back(_gif->frameIndex());
        }
        return shown;
    }
    // A web load takes real time, so each step is followed by a short sleep. After ten seconds the
    // wait just ends, and the caller's check of the state reports the failure.
    void WaitWhileLoading() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_gif->nowState() == State::Loading && std::chrono::steady_clock::now() < limit) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Members are destroyed in reverse order, so the runtime and its objects are gone before the
    // folder is. The two pointers refer to components created in the runtime and own nothing.
    og::test::TempDir _dir;
    engine::Runtime _runtime;
    engine::UiTexture* _texture = nullptr;
    og::GifImageWidget* _gif = nullptr;
};

}  // namespace

// Checks the handmade bytes against the decoder alone, so that a fault in MakeGif shows here and
// isn't taken for one in the widget.
TEST(MadeGif, DecodesToItsFrames) {
    const std::string bytes = MakeGif(3, 10, 1);
    std::string error;
    const auto gif = engine::GifDecoder::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &error);
    ASSERT_TRUE(gif) << error;
    EXPECT_EQ(gif->frames.size(), 3u);
}

TEST_F(GifImageWidgetTest, TwoPassesOfThreeFramesStopOnTheLastFrame) {
    Write("two.gif", MakeGif(3, 10, 1));  // raw 1: repeat once, two passes
    // The trace has to be open before the load, since the first expected line is written when the
    // file is decoded.
    og::test::TraceLines trace(_dir.path() / "trace.jsonl");
    _gif->SetGifFromUrl("two.gif", true);
    ASSERT_EQ(_gif->nowState(), State::Playing);
    EXPECT_EQ(_gif->loopCount(), 2);
    // Two passes of three frames at 0.1 s take about 36 steps, so 600 leave ample room. The watch
    // ends because playing stops, not because the steps run out.
    EXPECT_EQ(Watch(600), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    const auto lines = trace.Take("gif");
    // One line for the decoding and one for each finished pass.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "decoded");
    EXPECT_EQ(lines[0]["file"], "two.gif");
    EXPECT_EQ(lines[0]["frames"], 3);
    EXPECT_EQ(lines[1]["event"], "loop");
    EXPECT_EQ(lines[1]["done"], 1);
    EXPECT_EQ(lines[2]["done"], 2);
    EXPECT_EQ(lines[2]["of"], 2);
    EXPECT_EQ(_gif->nowState(), State::Ready);
    EXPECT_EQ(_gif->frameIndex(), 2);
    EXPECT_EQ(ShownPixels(*_texture), _gif->shownFrame()->rgba);
    // A later play starts again from frame 0.
    _gif->Play();
    EXPECT_EQ(_gif->frameIndex(), 0);
    EXPECT_EQ(_gif->nowState(), State::Playing);
}

TEST_F(GifImageWidgetTest, TheTextureShowsEachCompositedFrameUntilCleared) {
    Write("two-pixels.gif", og::test::MakeTwoPixelGif());
    _gif->SetGifFromUrl("two-pixels.gif", true);
    ASSERT_EQ(_gif->nowState(), State::Playing);
    const engine::RuntimeTexture* shown = engine::RuntimeTexture::Find(_texture->runtimeTexture());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 2);
    EXPECT_EQ(shown->height(), 1);
    // Gives up after 60 steps, one second, so a player that is stuck fails the check instead of
    // hanging the test.
    auto stepTo = [this](int index) {
        for (int i = 0; i < 60 && _gif->frameIndex() != index; ++i) Step();
        ASSERT_EQ(_gif->frameIndex(), index);
    };
    EXPECT_EQ(ShownPixels(*_texture), og::test::TwoPixelGifFrame(0));
    stepTo(1);
    EXPECT_EQ(ShownPixels(*_texture), og::test::TwoPixelGifFrame(1))
        << "the whole canvas, not the frame's own rectangle";
    // Played once, it stops on the last frame, which stays on screen.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(_gif->nowState(), State::Ready);
    EXPECT_EQ(ShownPixels(*_texture), og::test::TwoPixelGifFrame(1));
    // Playing again shows frame 0 again.
    _gif->Play();
    EXPECT_EQ(ShownPixels(*_texture), og::test::TwoPixelGifFrame(0));

    // A texture the widget was given by someone else is left alone.
    const engine::RuntimeTextureId ours = _texture->runtimeTexture();
    _gif->Clear();
    EXPECT_FALSE(_texture->runtimeTexture());
    ASSERT_NE(engine::RuntimeTexture::Find(ours), nullptr);
    EXPECT_TRUE(engine::RuntimeTexture::Find(ours)->empty());
    _texture->SetMainTexture("Textures/Placeholder");
    _gif->Clear();
    EXPECT_EQ(_texture->mainTexture(), "Textures/Placeholder");
}

TEST_F(GifImageWidgetTest, LoopCountZeroLoopsForEverAndNoBlockPlaysOnce) {
    Write("ever.gif", MakeGif(2, 5, 0));
    _gif->SetGifFromUrl("ever.gif", true);
    EXPECT_EQ(_gif->loopCount(), 0);
    // 300 steps are 5 s and each frame lasts 0.05 s, so about a hundred changes are expected. A
    // single pass would give just two entries, which makes 20 a clear dividing line.
    EXPECT_GT(Watch(300).size(), 20u);
    EXPECT_EQ(_gif->nowState(), State::Playing);

    Write("once.gif", MakeGif(2, 5, -1));
    // Loaded while the endless GIF is still playing: the new file takes its place and brings its
    // own loop count.
    _gif->SetGifFromUrl("once.gif", true);
    EXPECT_EQ(_gif->loopCount(), 1);
    EXPECT_EQ(Watch(300), (std::vector<int>{0, 1}));
    EXPECT_EQ(_gif->nowState(), State::Ready);
}

TEST_F(GifImageWidgetTest, CallsInTheWrongStateOnlyWarn) {
    engine::LogCapture log;
    _gif->Play();
    _gif->Pause();
    _gif->Resume();
    _gif->Stop();
    for (const char* text :
         {"State is not READY.", "State is not Playing.", "State is not Pause.", "State is not Playing and Pause."})
        EXPECT_TRUE(ErrorLogged(log, engine::LogLevel::Warning, text)) << text;
    EXPECT_EQ(_gif->nowState(), State::None);

    Write("a.gif", MakeGif(3, 10, 0));
    _gif->SetGifFromUrl("a.gif", true);
    // At 0.1 s a frame lasts about 6 steps, so 8 steps land on frame 1, well before frame 2. A
    // restart would show as a return to 0.
    Watch(8);
    const int index = _gif->frameIndex();
    ASSERT_EQ(index, 1);
    // The same warning was logged earlier in this test, so without clearing, the check below would
    // pass on the old line.
    log.Clear();
    _gif->Play();  // already playing: no restart
    EXPECT_TRUE(ErrorLogged(log, engine::LogLevel::Warning, "State is not READY."));
    EXPECT_EQ(_gif->frameIndex(), index);
}

TEST_F(GifImageWidgetTest, PauseHoldsTheFrameAndResumeCatchesUpAtOnce) {
    Write("a.gif", MakeGif(3, 10, 0));
    _gif->SetGifFromUrl("a.gif", true);
    _gif->Pause();
    // One second passes while paused, ten times the frame's delay, and frame 0 must still be
    // showing.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(_gif->frameIndex(), 0);
    _gif->Resume();
    // The time spent paused counts towards the frame's delay, so the first step after resuming
    // turns the frame at once. It moves on by one frame, not by the ten that would have fitted
    // into the pause.
    Step();
    EXPECT_EQ(_gif->frameIndex(), 1);
}

TEST_F(GifImageWidgetTest, BadPathsAndFilesLeaveNothingLoaded) {
    // The first 40 bytes hold the header, the colours and the loop block, 38 bytes together, and
    // then just two bytes of the first frame.
    Write("broken.gif", MakeGif(3, 10, 0).substr(0, 40));
    // An absolute path is refused as such, even though this one names a file within the folder.
    const std::string outside = (_dir.path() / "broken.gif").string();
    const struct {
        std::string url;
        std::string logged;
    } cases[] = {
        {"", "URL is nothing."},
        {"../secret.gif",
         "File load error.\n../secret.gif: Refused a path outside the streaming-assets folder: ../secret.gif"},
        {"a/../../b.gif",
         "File load error.\na/../../b.gif: Refused a path outside the streaming-assets folder: a/../../b.gif"},
        {outside, "File load error.\n" + outside + ": Refused a path outside the streaming-assets folder: " + outside},
        {"missing.gif", "File load error.\nmissing.gif: Cannot read " + (_dir.path() / "missing.gif").string()},
        {"broken.gif", "Gif texture get error: broken.gif: GIF extension: Failed to read from given file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each case, so that no message from an earlier one can satisfy the
        // check.
        engine::LogCapture log;
        _gif->SetGifFromUrl(c.url, true);
        EXPECT_TRUE(ErrorLogged(log, engine::LogLevel::Error, c.logged))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_EQ(_gif->nowState(), State::None);
        EXPECT_EQ(_gif->frameCount(), 0u);
    }
}

TEST_F(GifImageWidgetTest, LoadsOverTheWebSpinningWhileItWaits) {
    og::test::HttpTestServer web;
    if (!web.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
    const std::string gif = (std::filesystem::path(ORBITGUARD_TESTDATA_DIR) / "gif/valid/anim-gr.gif").string();
    _gif->m_rotateOnLoading = true;
    std::vector<std::pair<int, int>> told;
    // Collects the sizes the widget reports; the comparison below also requires that it reports
    // exactly once.
    _gif->m_imgAspectCtrl = [&](int w, int h) { told.emplace_back(w, h); };
    // The file's path travels inside a query, so it is percent-encoded. Passing false loads
    // without playing, which is why the state ends at Ready and not Playing.
    _gif->SetGifFromUrl(web.url("/file?path=" + engine::PercentEncode(gif)), false);
    EXPECT_EQ(_gif->nowState(), State::Loading);
    engine::LogCapture log;
    // A second request during a load is turned away with a warning and leaves the first running:
    // the GIF that arrives below is still the two-frame one.
    _gif->SetGifFromUrl("anything.gif", true);
    EXPECT_TRUE(ErrorLogged(log, engine::LogLevel::Warning, "Already loading."));
    Step();
    Step();
    EXPECT_GT(_gif->transform().localEulerAngles().z, 0.0f);
    WaitWhileLoading();
    ASSERT_EQ(_gif->nowState(), State::Ready);
    EXPECT_EQ(_gif->frameCount(), 2u);
    EXPECT_EQ(_gif->width(), 100);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{100, 50}}));
    // The turn applied while waiting must be undone, or the finished image would stay tilted.
    EXPECT_FLOAT_EQ(_gif->transform().localEulerAngles().z, 0.0f);

    // Starts from Ready with a GIF loaded, so the None at the end shows that a failed load doesn't
    // fall back to the previous image.
    _gif->SetGifFromUrl(web.url("/status/404"), true);
    log.Clear();
    WaitWhileLoading();
    EXPECT_TRUE(ErrorLogged(log, engine::LogLevel::Error, "File load error.\n" + web.url("/status/404") + ": HTTP 404"))
        << "the address and the reason";
    EXPECT_EQ(_gif->nowState(), State::None);
}

TEST_F(GifImageWidgetTest, LoadOnStartPlaysTheGivenFile) {
    Write("start.gif", MakeGif(2, 10, 0));
    // Needs a new widget because the fixture's own has already had its first step. The two fields
    // are set before Step, which is when the widget reads them.
    auto& object = _runtime.CreateObject("Banner");
    object.AddComponent<engine::UiTexture>();
    auto& gif = object.AddComponent<og::GifImageWidget>();
    gif.m_loadOnStart = true;
    gif.m_loadOnStartUrl = "start.gif";
    Step();
    EXPECT_EQ(gif.nowState(), State::Playing);
    EXPECT_EQ(gif.frameCount(), 2u);
}

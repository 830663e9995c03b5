// The GIF player on the desktop backend: each composited frame reaches the window, read back
// from screenshots (SDL's dummy video driver; no display needed).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effects/GifImageWidget.h"
#include "engine/SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GifDecoder.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRoot.h"
#include "support/TempDir.h"

namespace {

using enginetest::Near;
using enginetest::Picture;
using State = og::GifImageWidget::State;

// The colour of the window where nothing is drawn. The test expects it just above the banner while
// the GIF plays, and in the middle of the banner once the GIF is cleared.
constexpr enginetest::Rgb kBackground{10, 13, 31};

// Pixels lie row by row, four bytes each, and the fourth is left out of the result. At width 100,
// texel (8, 1) starts at byte (100 + 8) * 4 = 432.
enginetest::Rgb Texel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

// anim-gr.gif (100 × 50) in a 400 × 200-point banner at the UI's centre: in the 540 × 960
// window each texel is 2 × 2 pixels from (170, 430). Its two frames show the same shapes
// in swapped colours, the first for 1 cs; the decoder's frames are the oracle.
TEST(GifImageWidgetSdl, EachFrameIsDrawnInTheBanner) {
    // Declared first so that it is in place before the backend is created and outlives it.
    enginetest::DummyDrivers drivers;
    const auto file = std::filesystem::path(ORBITGUARD_TESTDATA_DIR) / "gif/valid/anim-gr.gif";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = engine::GifDecoder::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->frames.size(), 2u);
    og::GifImageWidget::SetStreamingAssetsPath(file.parent_path());

    og::test::TempDir dir;
    engine::Runtime rt;
    engine::SdlBackend backend;
    auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    auto& banner = rt.CreateObject("HouseAdBanner", &root.transform());
    banner.AddComponent<engine::UiTexture>().SetSize({400, 200});
    auto& gif = banner.AddComponent<og::GifImageWidget>();
    // Set before the first step, which loads the file and starts playing, so the first screenshot
    // already shows frame 0.
    gif.m_loadOnStart = true;
    gif.m_loadOnStartUrl = file.filename().string();
    int shots = 0;
    // Runs one full frame, from input through step and drawing to the screenshot. The counter
    // gives each picture its own file name.
    auto frame = [&] {
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        rt.Step(1.0f / 60.0f);
        backend.Render(rt);
        const auto shot = dir.path() / ("shot" + std::to_string(++shots) + ".png");
        backend.SaveScreenshot(shot);
        return shot;
    };
    // Samples a coarse grid, 15 texels across by 9 down. Texel (8, 1) covers pixels 186 to 187 by
    // 432 to 433 and is read at (187, 433). The count of samples where the two frames differ must
    // not be zero, or the wrong frame could pass as the right one.
    auto expectFrame = [&](const Picture& shot, size_t index) {
        int differing = 0;
        for (int ty = 1; ty < 50; ty += 6)
            for (int tx = 1; tx < 100; tx += 7) {
                const enginetest::Rgb want = Texel(decoded->frames[index].rgba, 100, tx, ty);
                EXPECT_TRUE(Near(shot.At(170 + 2 * tx + 1, 430 + 2 * ty + 1), want))
                    << "frame " << index << ", texel " << tx << ", " << ty;
                const enginetest::Rgb other = Texel(decoded->frames[1 - index].rgba, 100, tx, ty);
                differing += other.r != want.r || other.g != want.g || other.b != want.b;
            }
        EXPECT_GT(differing, 0) << "the samples tell the two frames apart";
    };

    const Picture first(frame());
    ASSERT_TRUE(first.loaded());
    ASSERT_EQ(gif.nowState(), State::Playing);
    ASSERT_EQ(gif.frameIndex(), 0);
    expectFrame(first, 0);
    EXPECT_TRUE(Near(first.At(270, 400), kBackground)) << "above the banner";
    // One step lasts 1/60 s, longer than the first frame's 0.01 s, so a single further step is
    // enough to reach frame 1.
    const Picture second(frame());
    ASSERT_EQ(gif.frameIndex(), 1);
    expectFrame(second, 1);
    gif.Clear();
    EXPECT_TRUE(Near(Picture(frame()).At(270, 480), kBackground)) << "cleared: nothing drawn";

    og::GifImageWidget::SetStreamingAssetsPath({});
}

}  // namespace

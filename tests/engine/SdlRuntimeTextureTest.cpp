// Runtime textures on the desktop backend, read back from screenshots: shown whole in their
// widget, uploaded again when their pixels or size change, blended by their alpha, and let go
// when they are emptied or destroyed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRuntimeTextures.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTexture.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

constexpr Rgb kBackground{10, 13, 31};

// An image of `width` x `height` cells given row by row, each cell 4 x 4 texels: SDL's
// software renderer samples textures only 2 texels wide or high wrongly.
constexpr int kCell = 4;
struct Image {
    int width, height;
    std::vector<uint8_t> rgba;
};
Image Cells(int width, int height, std::initializer_list<std::array<uint8_t, 4>> cells) {
    const std::vector<std::array<uint8_t, 4>> c(cells);
    Image image{width * kCell, height * kCell, {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int cell = (y / kCell) * width + x / kCell;
            const auto& p = c[static_cast<size_t>(cell)];
            image.rgba.insert(image.rgba.end(), p.begin(), p.end());
        }
    return image;
}
void Show(engine::RuntimeTexture& texture, const Image& image) {
    texture.SetPixels(image.width, image.height, image.rgba);
}

// The 540 × 960 window shows the UI's 1080 × 1920 points at half size: UI point (x, y) is
// pixel (270 + x / 2, 480 - y / 2).
class SdlRuntimeTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
        widget = &rt.CreateObject("Banner", &root.transform()).AddComponent<engine::UiTexture>();
        widget->SetSize({400, 200});
        widget->SetRuntimeTexture(texture->id());
    }
    Picture Shoot() {
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        backend.Render(rt);
        const auto file = dir.path() / ("shot" + std::to_string(++_shots) + ".png");
        backend.SaveScreenshot(file);
        return Picture(file);
    }

    DummyDrivers drivers;
    og::test::TempDir dir;
    engine::Runtime rt;
    engine::SdlBackend backend;
    std::unique_ptr<engine::RuntimeTexture> texture = std::make_unique<engine::RuntimeTexture>();
    engine::UiTexture* widget = nullptr;

private:
    int _shots = 0;
};

TEST_F(SdlRuntimeTextureTest, TheWidgetShowsTheCurrentPixels) {
    Show(*texture, Cells(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}));
    {
        const Picture shot = Shoot();
        ASSERT_TRUE(shot.loaded());
        EXPECT_TRUE(Near(shot.At(200, 480), {255, 0, 0})) << "left texel";
        EXPECT_TRUE(Near(shot.At(340, 480), {0, 255, 0})) << "right texel";
        EXPECT_TRUE(Near(shot.At(270, 360), kBackground)) << "above the widget";
        EXPECT_TRUE(Near(shot.At(50, 480), kBackground)) << "left of the widget";
    }
    // New pixels of the same size replace the old ones.
    Show(*texture, Cells(2, 1, {{0, 0, 255, 255}, {255, 255, 255, 255}}));
    {
        const Picture shot = Shoot();
        EXPECT_TRUE(Near(shot.At(200, 480), {0, 0, 255}));
        EXPECT_TRUE(Near(shot.At(340, 480), {255, 255, 255}));
    }
    // A new size too; rows run top to bottom.
    Show(*texture, Cells(1, 2, {{255, 0, 0, 255}, {0, 0, 255, 255}}));
    {
        const Picture shot = Shoot();
        EXPECT_TRUE(Near(shot.At(270, 440), {255, 0, 0})) << "top row";
        EXPECT_TRUE(Near(shot.At(270, 520), {0, 0, 255})) << "bottom row";
    }
    // Alpha blends over what is behind; a clear texel shows it unchanged.
    Show(*texture, Cells(2, 1, {{255, 255, 255, 128}, {255, 0, 0, 0}}));
    {
        const Picture shot = Shoot();
        EXPECT_TRUE(Near(shot.At(200, 480), {133, 134, 143}));
        EXPECT_TRUE(Near(shot.At(340, 480), kBackground));
    }
}

TEST_F(SdlRuntimeTextureTest, AnEmptiedOrDestroyedTextureDrawsNothing) {
    Show(*texture, Cells(1, 1, {{255, 0, 0, 255}}));
    EXPECT_TRUE(Near(Shoot().At(270, 480), {255, 0, 0}));
    texture->Clear();
    EXPECT_TRUE(Near(Shoot().At(270, 480), kBackground));
    Show(*texture, Cells(1, 1, {{0, 255, 0, 255}}));
    EXPECT_TRUE(Near(Shoot().At(270, 480), {0, 255, 0}));
    texture.reset();
    EXPECT_TRUE(Near(Shoot().At(270, 480), kBackground));
}

TEST_F(SdlRuntimeTextureTest, UploadsAreFreedWithTheirTextures) {
    engine::SdlRuntimeTextures uploads(backend.renderer());
    engine::RuntimeTexture other;
    Show(*texture, Cells(1, 1, {{255, 0, 0, 255}}));
    Show(other, Cells(1, 1, {{0, 255, 0, 255}}));
    EXPECT_NE(uploads.Texture(texture->id()), nullptr);
    EXPECT_NE(uploads.Texture(other.id()), nullptr);
    EXPECT_EQ(uploads.Texture(engine::RuntimeTextureId{}), nullptr);
    EXPECT_EQ(uploads.size(), 2u);

    other.Clear();
    EXPECT_EQ(uploads.Texture(other.id()), nullptr);
    EXPECT_EQ(uploads.size(), 1u) << "an emptied texture's upload goes at once";
    const engine::RuntimeTextureId gone = texture->id();
    texture.reset();
    EXPECT_EQ(uploads.size(), 1u);
    uploads.Prune();
    EXPECT_EQ(uploads.size(), 0u);
    EXPECT_EQ(uploads.Texture(gone), nullptr);
    EXPECT_EQ(uploads.size(), 0u);
}

// Two roots overlap: the one switched on later (a joystick's) sits under the first root's
// popup by panel depth. The window draws what takes the click on top, whichever root came last.
TEST_F(SdlRuntimeTextureTest, RootsOverlapInTheOrderTheirClicksAreTaken) {
    Show(*texture, Cells(1, 1, {{255, 0, 0, 255}}));
    engine::Panel& popup = widget->gameObject().AddComponent<engine::Panel>();
    widget->gameObject().AddComponent<engine::Button>();
    auto& canvas = rt.CreateObject("PlayCanvas").AddComponent<engine::UiRoot>();
    auto& stick = rt.CreateObject("Stick", &canvas.transform()).AddComponent<engine::UiTexture>();
    stick.SetSize({400, 200});
    engine::RuntimeTexture green;
    Show(green, Cells(1, 1, {{0, 255, 0, 255}}));
    stick.SetRuntimeTexture(green.id());
    engine::Panel& stickPanel = stick.gameObject().AddComponent<engine::Panel>();
    stick.gameObject().AddComponent<engine::Button>();
    const struct {
        int popupDepth, stickDepth;
        const engine::UiTexture* top;
        Rgb colour;
    } cases[] = {{5, -10, widget, {255, 0, 0}}, {-10, 5, &stick, {0, 255, 0}}};
    for (const auto& c : cases) {
        popup.SetDepth(c.popupDepth);
        stickPanel.SetDepth(c.stickDepth);
        const Picture shot = Shoot();
        const engine::PointerHandler* hit = engine::UiInput::HitTest(rt, {540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(&hit->gameObject(), &c.top->gameObject()) << "panel depths " << c.popupDepth << ", " << c.stickDepth;
        EXPECT_TRUE(Near(shot.At(270, 480), c.colour))
            << shot.At(270, 480) << " with panel depths " << c.popupDepth << ", " << c.stickDepth;
    }
}

}  // namespace
}  // namespace enginetest

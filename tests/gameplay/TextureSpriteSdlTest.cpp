// A TextureSprite in the desktop window: the pixel rectangle it names, counted from the
// texture's bottom-left corner, is what its quad shows. Read back from the renderer (SDL's
// dummy video driver).

#include <gtest/gtest.h>

#include "effects/TextureSprite.h"
#include "engine/SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"

namespace og {
namespace {

using enginetest::Near;
using enginetest::Rgb;

constexpr Rgb kBackground{10, 13, 31};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// A 200 x 200 sheet in four colours: red top-left, green top-right, blue bottom-left,
// yellow bottom-right. The 540 x 960 window shows one world unit as 96 pixels around (270, 480).
TEST(TextureSpriteSdlTest, TheQuadShowsTheRectangleCountedFromTheBottomLeft) {
    enginetest::DummyDrivers drivers;
    test::TempDir dir;
    enginetest::WriteSvg(dir.path() / "Textures" / "sheet.svg", 200, 200,
                         "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                         "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"
                         "<rect y=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/>"
                         "<rect x=\"100\" y=\"100\" width=\"100\" height=\"100\" fill=\"#ffff00\"/>");
    engine::Resources::SetRoot(dir.path());
    engine::Runtime rt;
    engine::SdlBackend backend;
    enginetest::AddMainCamera(rt);

    const struct {
        engine::Rect rect;
        float x;  // world position
        Rgb colour;
    } quarters[] = {{{0, 0, 100, 100}, -1.8f, kBlue},
                    {{100, 0, 100, 100}, -0.6f, kYellow},
                    {{0, 100, 100, 100}, 0.6f, kRed},
                    {{100, 100, 100, 100}, 1.8f, kGreen}};
    for (const auto& q : quarters) {
        engine::SceneObject& obj = rt.CreateObject("quarter");
        obj.AddComponent<engine::MeshFilter>();
        obj.AddComponent<engine::MeshRenderer>();
        obj.transform().SetPosition({q.x, 0, 0});
        auto& sprite = obj.AddComponent<TextureSprite>();
        sprite.rect = q.rect;
        sprite.texture = engine::Texture{"Textures/sheet", 200, 200};
        sprite.Refresh();
    }
    rt.input().BeginFrame();
    backend.PumpEvents(rt);
    backend.Render(rt);
    const enginetest::RenderedFrame frame(backend.renderer());
    for (const auto& q : quarters) {
        const int x = 270 + static_cast<int>(q.x * 96);
        for (const int dx : {-40, 40})
            for (const int dy : {-40, 40})
                EXPECT_TRUE(Near(frame.At(x + dx, 480 + dy), q.colour))
                    << "the quarter at " << q.x << ": " << dx << ", " << dy;
        EXPECT_TRUE(Near(frame.At(x, 480 - 60), kBackground)) << "one unit high";
    }
    TextureSprite::ClearStoredMesh();
    engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace og

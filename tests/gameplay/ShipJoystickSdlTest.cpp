// The on-screen joystick in the desktop window: while a finger holds the play field, the
// stick's base sits where it went down with the knob pushed the drag's way; both go when
// the finger lifts. Read back from the renderer (SDL's dummy video driver).

#include "PlayFixture.h"
#include "engine/SdlTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "ui/pages/GameUiCtrl.h"

namespace og::test {
namespace {

using engine::Vec2;

class ShipJoystickSdlTest : public PlayFixture {
protected:
    // One frame with the input fed before it, as the backend does, then drawn.
    enginetest::RenderedFrame Shoot(engine::SdlBackend& backend) {
        Frames(1);
        runtime.input().BeginFrame();
        backend.Render(runtime);
        return enginetest::RenderedFrame(backend.renderer());
    }
    engine::Pointer& pointer() { return runtime.input().pointer(); }

    enginetest::DummyDrivers drivers;
};

// The window shows the 1080 x 1920 screen at half size: screen point (x, y) is window pixel
// (x / 2, 960 - y / 2). The knob is 100 points across and stops 100 points from the centre.
TEST_F(ShipJoystickSdlTest, TheStickShowsWhereTheFingerHoldsAndGoesWhenItLifts) {
    engine::SdlBackend backend;
    EnterPlay();
    if (auto* ui = dynamic_cast<GameUiCtrl*>(mgr().gameUi())) ui->RefreshMainPanelUi(GamePageType::Stage);
    Frames(2);
    // Below the guide caption of the first 5 s, which the HUD's root draws over the stick's.
    constexpr Vec2 kDown{540, 300};
    const int knobX = 320, knobY = 810;  // the knob pushed fully right: 100 points right of kDown
    const auto bluish = [](enginetest::Rgb c) { return c.b > 150 && c.b > c.r + 50; };

    const enginetest::Rgb before = Shoot(backend).At(knobX, knobY);
    EXPECT_FALSE(bluish(before)) << before;
    pointer().Down(kDown);
    Shoot(backend);
    pointer().Move({kDown.x + 300, kDown.y});
    Shoot(backend);
    const enginetest::RenderedFrame held = Shoot(backend);
    EXPECT_TRUE(bluish(held.At(knobX, knobY))) << held.At(knobX, knobY) << ": the knob, dragged right";
    EXPECT_FALSE(bluish(held.At(knobX + 40, knobY))) << "the knob stops at the base's rim";
    pointer().Up({kDown.x + 300, kDown.y});
    Shoot(backend);
    const enginetest::Rgb after = Shoot(backend).At(knobX, knobY);
    EXPECT_TRUE(enginetest::Near(after, before)) << "lifted: the stick is gone";
}

}  // namespace
}  // namespace og::test

// Cameras: world, viewport and screen transforms, aspect, viewport rectangles, main lookup.

#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/VecExpect.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Vec3;
using og::test::ExpectNear;

// The fixture builds cameras on the runtime inherited from RuntimeTest, and a table drives one
// point through all six conversions between world, viewport and screen space. Each row states the
// same point in the three spaces, so forward and backward results are checked against fixed
// numbers and not merely against each other. The remaining tests cover state that outlives one
// call: the aspect's source, values kept after a rejected setter, and which camera counts as main.
// Screen resolution is static and shared, so tests that depend on a size other than the default
// set it themselves.
class CameraFixture : public RuntimeTest {
protected:
    // The default position puts points on the z = 0 plane at depth 10, the z value found in most
    // expected results below. The scene object owns the returned component, so the reference dies
    // with that object.
    Camera& MakeCamera(const char* name, Vec3 at = {0, 0, -10}) {
        engine::SceneObject& o = rt.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<Camera>();
    }
};

struct CameraCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    Vec3 cameraAt;
    float cameraDegrees;
    // Half the height of the view in world units: with 5, the top edge lies 5 above the camera's
    // centre.
    float orthographicSize;
    float aspect;  // 0: from the pixel rectangle
    // Fractions of the screen, as x, y, width and height.
    Rect rect;
    Vec3 world;
    // x and y run from 0 to 1 across the camera's rectangle, not across the whole screen; z is the
    // depth in front of the camera.
    Vec3 viewport;
    Vec3 screen;
};

// Half the view's width is the size times the aspect: 5 * 1080 / 1920 = 2.8125, hence the corner
// rows. In the letterbox row the rectangle is 0.8 * 1920 = 1536 pixels high, so the half width is
// 5 * 1080 / 1536 = 3.515625 and the top edge is at 0.9 * 1920 = 1728. Behind the camera the depth
// turns negative, -12 - (-10) = -2, while x and y stay unchanged.
const CameraCase kCases[] = {
    {"centre_of_a_portrait_screen",
     1080,
     1920,
     {0, 0, -10},
     0,
     5,
     0,
     {0, 0, 1, 1},
     {0, 0, 0},
     {0.5f, 0.5f, 10},
     {540, 960, 10}},
    {"top_right_corner", 1080, 1920, {0, 0, -10}, 0, 5, 0, {0, 0, 1, 1}, {2.8125f, 5, 0}, {1, 1, 10}, {1080, 1920, 10}},
    {"bottom_left_corner", 1080, 1920, {0, 0, -10}, 0, 5, 0, {0, 0, 1, 1}, {-2.8125f, -5, 0}, {0, 0, 10}, {0, 0, 10}},
    {"moved_camera", 1080, 1920, {1, 2, -10}, 0, 5, 0, {0, 0, 1, 1}, {1, 2, 0}, {0.5f, 0.5f, 10}, {540, 960, 10}},
    {"zoomed_out_camera",
     1080,
     1920,
     {0, 0, -10},
     0,
     10,
     0,
     {0, 0, 1, 1},
     {0, 5, 0},
     {0.5f, 0.75f, 10},
     {540, 1440, 10}},
    {"landscape_screen",
     1920,
     1080,
     {0, 0, -10},
     0,
     5,
     0,
     {0, 0, 1, 1},
     {8.888889f, 0, 0},
     {1, 0.5f, 10},
     {1920, 540, 10}},
    {"set_aspect_wins_over_the_screen",
     1080,
     1920,
     {0, 0, -10},
     0,
     5,
     2,
     {0, 0, 1, 1},
     {10, 0, 0},
     {1, 0.5f, 10},
     {1080, 960, 10}},
    // A letterboxed view: the rectangle's own pixels set the aspect (1080 / 1536).
    {"letterbox_rect",
     1080,
     1920,
     {0, 0, -10},
     0,
     5,
     0,
     {0, 0.1f, 1, 0.8f},
     {3.515625f, 5, 0},
     {1, 1, 10},
     {1080, 1728, 10}},
    {"letterbox_with_set_aspect",
     1080,
     2340,
     {0, 0, -10},
     0,
     5,
     0.5625f,
     {0, 0.0897f, 1, 0.8205f},
     {0, 0, 0},
     {0.5f, 0.5f, 10},
     {540, 1169.883f, 10}},
    {"camera_turned_a_quarter",
     1080,
     1920,
     {0, 0, -10},
     90,
     5,
     0,
     {0, 0, 1, 1},
     {0, 2.8125f, 0},
     {1, 0.5f, 10},
     {1080, 960, 10}},
    {"point_behind_the_camera",
     1080,
     1920,
     {0, 0, -10},
     0,
     5,
     0,
     {0, 0, 1, 1},
     {0, 0, -12},
     {0.5f, 0.5f, -2},
     {540, 960, -2}},
};

class CameraTransformTest : public CameraFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraTransformTest, MapsBetweenWorldViewportAndScreen) {
    const CameraCase& c = GetParam();
    engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
    Camera& cam = MakeCamera("cam", c.cameraAt);
    // A turn about z moves the camera's right axis: at 90 degrees it points up in the world, so
    // (0, 2.8125, 0) lands on the right edge of the view.
    cam.transform().SetEulerAngles({0, 0, c.cameraDegrees});
    cam.SetOrthographicSize(c.orthographicSize);
    // Zero must be skipped here, since SetAspect throws on it.
    if (c.aspect > 0) cam.SetAspect(c.aspect);
    cam.SetRect(c.rect);

    ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport);
    // Pixel values reach the thousands, so they get a wider tolerance than viewport fractions.
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.02f);
    ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, 1e-3f);
    ExpectNear(cam.ViewportToScreenPoint(c.viewport), c.screen, 0.02f);
    ExpectNear(cam.ScreenToViewportPoint(c.screen), c.viewport);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraTransformTest, ::testing::ValuesIn(kCases),
                         [](const auto& cameraCase) { return std::string(cameraCase.param.name); });

TEST_F(CameraFixture, AspectFollowsTheScreenUntilSetAndAfterReset) {
    Camera& cam = MakeCamera("cam");
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
    engine::Screen::SetResolution(800, 600);
    EXPECT_FLOAT_EQ(cam.aspect(), 800.0f / 600.0f);
    // From here the resolution change below must leave the aspect alone, until ResetAspect ties it
    // to the pixels again.
    cam.SetAspect(16.0f / 9.0f);
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(cam.aspect(), 16.0f / 9.0f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
    cam.SetRect({0.25f, 0, 0.5f, 1});
    // 0.25 * 1080 = 270 and 0.5 * 1080 = 540; the aspect then comes from these 540 pixels, not
    // from the full width.
    EXPECT_EQ(cam.pixelRect(), (Rect{270, 0, 540, 1920}));
    EXPECT_FLOAT_EQ(cam.aspect(), 540.0f / 1920.0f);
}

TEST_F(CameraFixture, RejectsSizesThatWouldDivideByNothing) {
    Camera& cam = MakeCamera("cam");
    EXPECT_THROW(cam.SetOrthographicSize(0), std::invalid_argument);
    EXPECT_THROW(cam.SetOrthographicSize(-1), std::invalid_argument);
    EXPECT_THROW(cam.SetAspect(0), std::invalid_argument);
    // NaN compares false with everything, so a plain "not above zero" test written as value <= 0
    // would let it through.
    EXPECT_THROW(cam.SetAspect(NAN), std::invalid_argument);
    EXPECT_THROW(engine::Screen::SetResolution(0, 100), std::invalid_argument);
    // A rejected value must leave the former one in place, for the camera and for the screen
    // alike.
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 5.0f);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
}

TEST_F(CameraFixture, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = MakeCamera("UiCamera");
    // A live camera without the tag does not serve as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("Main");
    first.gameObject().SetTag(Camera::kMainCameraTag);
    Camera& second = MakeCamera("Other");
    second.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCameras().size(), 3u);

    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera is still disabled, so the first becomes main again by being active,
    // without being tagged anew.
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &first);

    rt.Destroy(first.gameObject());
    Steps(1);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera still exists but is disabled, so the list holds just the untagged one.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras().front(), &ui);
}

}  // namespace
}  // namespace enginetest

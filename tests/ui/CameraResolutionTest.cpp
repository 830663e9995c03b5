// Fitting the main camera to the screen: the letterbox or pillarbox it leaves at several
// screen shapes, the auto-chosen ratio, and the UI point of a world position.

#include <gtest/gtest.h>

#include "effects/CameraResolution.h"
#include "effects/WorldToUiPoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRoot.h"

namespace og {
namespace {

struct Fit {
    int width, height;
    bool autoAspect;
    float widthAspect, heightAspect;
    float expectWidthAspect, expectHeightAspect;
    engine::Rect viewport;
};

class CameraResolutionTest : public ::testing::TestWithParam<Fit> {
protected:
    // A main camera whose fitting ran with these settings at its creation.
    CameraResolution& MakeCamera(const Fit& fit) {
        engine::Screen::SetResolution(fit.width, fit.height);
        engine::Runtime::BuildScope build(rt);
        engine::SceneObject& object = rt.CreateObject("Main Camera");
        object.SetTag(engine::Camera::kMainCameraTag);
        camera = &object.AddComponent<engine::Camera>();
        auto& resolution = object.AddComponent<CameraResolution>();
        resolution.SetAutoAspect(fit.autoAspect);
        resolution.SetAspect(fit.widthAspect, fit.heightAspect);
        return resolution;
    }

    engine::Runtime rt;
    engine::Camera* camera = nullptr;
};

TEST_P(CameraResolutionTest, ViewportKeepsTheTargetRatioCentred) {
    const Fit& fit = GetParam();
    const CameraResolution& resolution = MakeCamera(fit);
    EXPECT_FLOAT_EQ(resolution.widthAspect(), fit.expectWidthAspect);
    EXPECT_FLOAT_EQ(resolution.heightAspect(), fit.expectHeightAspect);
    EXPECT_FLOAT_EQ(camera->aspect(), fit.expectWidthAspect / fit.expectHeightAspect);
    const engine::Rect r = camera->rect();
    EXPECT_NEAR(r.x, fit.viewport.x, 1e-4);
    EXPECT_NEAR(r.y, fit.viewport.y, 1e-4);
    EXPECT_NEAR(r.width, fit.viewport.width, 1e-4);
    EXPECT_NEAR(r.height, fit.viewport.height, 1e-4);
    EXPECT_NEAR(resolution.WidthAdd(), fit.viewport.width - 1.0f, 1e-4);
    EXPECT_NEAR(resolution.HeightAdd(), fit.viewport.height - 1.0f, 1e-4);
    // The bars are equal on both sides.
    EXPECT_NEAR(r.x * 2 + r.width, 1.0f, 1e-4);
    EXPECT_NEAR(r.y * 2 + r.height, 1.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraResolutionTest,
                         ::testing::Values(
                             // Portrait phone at its own ratio: no bars.
                             Fit{1080, 1920, false, 9, 16, 9, 16, {0, 0, 1, 1}},
                             // A taller phone: bars above and below, a = 120, b = 146.25.
                             Fit{1080, 2340, false, 9, 16, 9, 16, {0, 0.0897436f, 1, 0.8205128f}},
                             // Landscape 16:9 at the default ratio.
                             Fit{1920, 1080, false, 16, 9, 16, 9, {0, 0, 1, 1}},
                             // A 4:3 tablet shown at 16:9: letterbox of a quarter of the height.
                             Fit{2048, 1536, false, 16, 9, 16, 9, {0, 0.125f, 1, 0.75f}},
                             // A wide screen shown at 9:16: pillarbox.
                             Fit{1920, 1080, false, 9, 16, 9, 16, {0.3417969f, 0, 0.3164063f, 1}},
                             // Auto: 2340 × 1080 reduces to 13:6, the screen itself.
                             Fit{2340, 1080, true, 16, 9, 13, 6, {0, 0, 1, 1}},
                             // Auto: 1366 × 768 has no small ratio and is wider than tall: 4:3, pillarbox.
                             Fit{1366, 768, true, 16, 9, 4, 3, {0.1251830f, 0, 0.7496340f, 1}},
                             // Auto with a portrait scene ratio on a near-square screen: 3:4, pillarbox.
                             Fit{1366, 1200, true, 9, 16, 3, 4, {0.1705710f, 0, 0.6588580f, 1}},
                             // Auto on a tall screen without a small ratio keeps the scene's ratio.
                             Fit{1081, 2341, true, 9, 16, 9, 16, {0, 0.0895391f, 1, 0.8209217f}}));

TEST(CameraResolutionRatioTest, RatioIsRelativeToNineBySixteen) {
    engine::Runtime rt;  // owns the screen size
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(CameraResolution::GetScreenResolutionRatio(), 1.0f);
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(CameraResolution::GetScreenResolutionRatio(), 1920.0f / (1080.0f * 0.0625f) / 9.0f);
}

TEST(WorldToUiPointTest, LetterboxPullsThePointTowardTheCentre) {
    engine::Runtime rt;
    engine::Screen::SetResolution(1080, 2340);
    engine::SceneObject* cameraObject = nullptr;
    {
        engine::Runtime::BuildScope build(rt);
        cameraObject = &rt.CreateObject("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<CameraResolution>().SetAspect(9, 16);
    }
    auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    root.SetVirtualResolution({1080, 2340});
    const engine::Camera& camera = *cameraObject->GetComponent<engine::Camera>();
    const float shrink = 1.0f + cameraObject->GetComponent<CameraResolution>()->HeightAdd();

    // The camera's centre stays the UI's centre; a point off centre moves in by the shrink.
    const engine::Vec3 centre = WorldToUiPoint(root.camera(), {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3);
    const engine::Vec3 world{2.0f, 3.0f, 0.0f};
    const engine::Vec3 v = camera.WorldToViewportPoint(world);
    const engine::Vec3 plain = root.camera().ViewportToWorldPoint({v.x, v.y, 0});
    const engine::Vec3 ui = WorldToUiPoint(root.camera(), world);
    EXPECT_NEAR(ui.x, plain.x, 1e-3);  // no pillarbox: x unchanged
    EXPECT_NEAR(ui.y, plain.y * shrink, 1e-3);
    EXPECT_LT(std::abs(ui.y), std::abs(plain.y));
}

}  // namespace
}  // namespace og

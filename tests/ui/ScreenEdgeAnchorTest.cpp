// The HUD's top keeps to the top of the picture: on a screen taller than the UI's 9:16 area
// it moves out by the extra height the camera shows, and stays put otherwise.

#include <gtest/gtest.h>

#include "effects/ScreenEdgeAnchor.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace og {
namespace {

using Edge = ScreenEdgeAnchor::Edge;

TEST(ScreenEdgeAnchorTest, MovesOutByWhatTheCameraShowsBeyondTheVirtualArea) {
    // A 1080 x 2340 screen at scale 1: the 9:16 area is 1920 high, centred (210 px above and below).
    const engine::Rect virtualArea{0, 210, 1080, 1920};
    const struct {
        const char* what;
        engine::Rect camera;
        Edge edge;
        float scale, extra;
    } cases[] = {
        {"automatic aspect: the whole screen", {0, 0, 1080, 2340}, Edge::Top, 1.0f, 210.0f},
        {"the same at the bottom", {0, 0, 1080, 2340}, Edge::Bottom, 1.0f, 210.0f},
        {"in UI points at half scale", {0, 0, 1080, 2340}, Edge::Top, 0.5f, 420.0f},
        {"a 9:16 camera, letterboxed", {0, 210, 1080, 1920}, Edge::Top, 1.0f, 0.0f},
        {"a camera smaller than the area", {0, 300, 1080, 1700}, Edge::Top, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScreenEdgeAnchor::Extra(c.edge, virtualArea, c.camera, c.scale), c.extra) << c.what;
}

TEST(ScreenEdgeAnchorTest, AScreenResizeMovesTheWidgetAndItsRootLaysItOutThere) {
    engine::Runtime runtime;
    engine::Screen::SetResolution(1080, 1920);
    engine::SceneObject& eye = runtime.CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    auto& root = runtime.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    root.SetVirtualResolution({1080, 1920});
    engine::SceneObject& bar = runtime.CreateObject("Top bar", &root.transform());
    bar.transform().SetLocalPosition({0, 900, 0});
    const auto& widget = bar.AddComponent<engine::Widget>();
    bar.AddComponent<ScreenEdgeAnchor>();
    const auto frame = [&] {
        runtime.Step(1.0f / 60.0f);
        root.Layout();  // as the window does when it draws
    };
    const auto laidOutY = [&] { return root.widgets().back().draw.rect.y + widget.height() / 2; };

    frame();
    EXPECT_FLOAT_EQ(laidOutY(), 900.0f);
    const uint64_t walks = root.walks();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(root.walks(), walks) << "the anchor sets the same place again: nothing to lay out";

    engine::Screen::SetResolution(1080, 2340);  // 210 more pixels above and below the 9:16 area
    frame();
    EXPECT_GT(root.walks(), walks);
    EXPECT_FLOAT_EQ(laidOutY(), 1110.0f);

    // The root may go first: the anchor then stays where it is.
    runtime.Destroy(root);
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 1110.0f);
}

}  // namespace
}  // namespace og

// The HUD's top keeps to the top of the picture: on a screen taller than the UI's 9:16 area
// it moves out by the extra height the camera shows, and stays put otherwise.

#include <gtest/gtest.h>

#include "effects/ScreenEdgeAnchor.h"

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

}  // namespace
}  // namespace og

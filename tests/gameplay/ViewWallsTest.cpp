// The walls that stop bullets follow the play framing's view on every aspect the camera is
// fitted to: their inner faces lie on the view's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/PlayView.h"
#include "gameplay/ViewWalls.h"

namespace og {
namespace {

// Builds a camera, its controller and the walls anew for each aspect, runs one frame so that the
// walls take their places, then measures the colliders against the view's half size.
TEST(ViewWallsTest, TheWallsInnerFacesLieOnTheViewsEdgesOnEveryAspect) {
    for (const float aspect : {9.0f / 16.0f, 1080.0f / 2340.0f, 3.0f / 4.0f, 16.0f / 9.0f}) {
        SCOPED_TRACE(aspect);
        engine::Runtime rt;
        engine::SceneObject& cameraObject = rt.CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetAspect(aspect);
        auto& ctrl = cameraObject.AddComponent<CameraCtrl>();
        ctrl.module()._size2 = 5.0f;
        auto& walls = rt.CreateObject("Walls").AddComponent<ViewWalls>();
        // Set before the step, as the walls take the view from this controller.
        walls.camCtrl = &ctrl;
        rt.Step(1.0f / 60.0f);

        const engine::Vec2 half = PlayView::HalfSize(camera, 5.0f);
        // The half height stays 5 and the width follows the aspect: 9/16 gives 2.8125.
        EXPECT_FLOAT_EQ(half.x, 5.0f * aspect);
        std::vector<float> xFaces, yFaces;
        for (size_t i = 0; i < walls.transform().childCount(); ++i) {
            engine::Transform* child = walls.transform().GetChild(i);
            const engine::Vec3 at = child->position();
            const engine::Vec2 size = child->gameObject().GetComponent<engine::BoxCollider2D>()->size();
            // The thin side tells the walls apart: narrow in x means left or right.
            if (size.x < size.y) {
                // Centre distance less half the thickness: a wall 1 thick centred at -3.3125 has
                // its inner face 2.8125 from the middle.
                xFaces.push_back(std::abs(at.x) - size.x / 2);
                EXPECT_GE(size.y, 2 * half.y) << "covers the whole side";
            } else {
                yFaces.push_back(std::abs(at.y) - size.y / 2);
                EXPECT_GE(size.x, 2 * half.x);
            }
        }
        // The loops below would pass on empty lists, so the counts come first.
        ASSERT_EQ(xFaces.size(), 2u);
        ASSERT_EQ(yFaces.size(), 2u);
        for (float f : xFaces) EXPECT_NEAR(f, half.x, 1e-4f);
        for (float f : yFaces) EXPECT_NEAR(f, half.y, 1e-4f);
    }
}

}  // namespace
}  // namespace og

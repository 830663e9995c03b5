// The stars behind the field: the near layers slide past as the camera moves (they follow
// it less than the far ones), every layer drifts slowly down, and the stars come from a
// fixed pattern that leaves the game's random source alone.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/StarField.h"

namespace og {
namespace {

TEST(StarFieldTest, NearLayersFollowTheCameraLessAndAllDriftSlowly) {
    const engine::Vec2 camera{0.0f, -2.5f};
    float previousFollow = 1.0f;
    for (int layer = 0; layer < StarField::kLayers; ++layer) {
        SCOPED_TRACE(layer);
        const float follow = StarField::LayerOffset(layer, camera, 0.0f).y / camera.y;
        EXPECT_GT(follow, 0.0f);
        EXPECT_LT(follow, previousFollow) << "nearer than the layer before: follows less";
        previousFollow = follow;
        const float drift = StarField::LayerOffset(layer, {}, 0.0f).y - StarField::LayerOffset(layer, {}, 10.0f).y;
        EXPECT_GT(drift, 0.0f) << "downward";
        EXPECT_LT(drift, 2.0f) << "slow: under 0.2 units a second";
    }
}

TEST(StarFieldTest, TheStarsTakeNothingFromTheGamesRandomSource) {
    engine::Runtime rt;
    rt.random().Seed(5);
    const int before = rt.random().Range(0, 1 << 30);
    rt.random().Seed(5);
    engine::SceneObject& obj = rt.CreateObject("StarField");
    obj.AddComponent<StarField>();
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(rt.random().Range(0, 1 << 30), before);
    EXPECT_EQ(obj.transform().childCount(), static_cast<size_t>(StarField::kLayers));
    EXPECT_EQ(obj.transform().GetChild(0)->childCount(), static_cast<size_t>(StarField::kStarsPerLayer));
}

// Wherever the camera goes, every star lies in the band around it, moved there from where
// it was placed by whole spans only; while none leaves the band, none moves.
TEST(StarFieldTest, StarsWrapIntoTheBandAroundTheCameraByWholeSpansAndOnlyWhenTheyLeaveIt) {
    engine::Runtime rt;
    engine::SceneObject& camera = rt.CreateObject("Camera");
    engine::SceneObject& obj = rt.CreateObject("StarField");
    obj.SetActive(false);
    obj.AddComponent<StarField>().camera = &camera;
    obj.SetActive(true);
    std::vector<engine::Transform*> stars;
    std::vector<engine::Vec3> placed;
    for (engine::Transform* layer : obj.transform().children())
        for (engine::Transform* star : layer->children()) {
            stars.push_back(star);
            placed.push_back(star->localPosition());
        }
    const float span = 2.0f * StarField::kHalfSpan.y;

    const float cameraHeights[] = {0.0f, 3.7f, 9.9f, -25.0f, 100.0f, 0.5f};
    for (float height : cameraHeights) {
        SCOPED_TRACE(height);
        camera.transform().SetPosition({1.0f, height, 0.0f});
        rt.Step(0.5f);
        for (size_t i = 0; i < stars.size(); ++i) {
            const engine::Vec3 local = stars[i]->localPosition();
            const float y = stars[i]->position().y;
            EXPECT_GE(y, height - StarField::kHalfSpan.y - 1e-3f) << "star " << i;
            EXPECT_LT(y, height + StarField::kHalfSpan.y + 1e-3f) << "star " << i;
            EXPECT_EQ(local.x, placed[i].x);
            const float spans = (local.y - placed[i].y) / span;
            EXPECT_NEAR(spans, std::round(spans), 1e-3f) << "star " << i;
        }
    }

    // A frame later with the camera still: the layers drift by a hair, so no star leaves.
    std::vector<engine::Vec3> before;
    for (engine::Transform* star : stars) before.push_back(star->localPosition());
    const float holderBefore = obj.transform().GetChild(2)->position().y;
    rt.Step(1.0f / 60.0f);
    EXPECT_LT(obj.transform().GetChild(2)->position().y, holderBefore) << "the near layer drifts down";
    for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->localPosition().y, before[i].y) << "star " << i;
}

}  // namespace
}  // namespace og

// The stars behind the field: the near layers slide past as the camera moves (they follow
// it less than the far ones), every layer drifts slowly down, and the stars come from a
// fixed pattern that leaves the game's random source alone.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace og

// Which shapes overlap: circles and boxes with offsets, rotation and scale.

#include <gtest/gtest.h>

#include <string>

#include "TriggerProbe.h"

namespace enginetest {
namespace {

using engine::Vec2;

// One row of the overlap table. Most rows come in pairs that differ in one setting, so a failure
// points at that setting. For a 2x2 box and a circle of radius 0.5, a centre at (1.3, 1.3) lies
// about 0.42 from the box corner and touches, while (1.4, 1.4) lies about 0.57 away and misses.
struct ShapeCase {
    const char* name;
    bool firstIsBox;
    Vec2 firstSize;  // box size, or radius in x
    bool secondIsBox;
    Vec2 secondSize;
    Vec2 secondAt;
    // Rotation about z. A 2x2 box at x 1.8 reaches in to 0.8 when square and to about 0.39 when
    // turned 45 degrees, so only the turned one meets a circle of radius 0.5.
    float secondDegrees;
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
    // (0.5, 2) becomes 1, which from x 1.9 reaches 0.9, inside the box edge at 1.
    Vec2 secondScale;
    // Given in the object's own space, so rotation and scale act on it. At x 3.5 with scale 2, an
    // offset of -1 moves the centre to 1.5; left unscaled it would be 2.5 and miss.
    Vec2 secondOffset;
    bool touches;
};

// The first shape sits at the origin; the second is placed, turned and scaled.
const ShapeCase kCases[] = {
    {"circles_apart", false, {0.5f, 0}, false, {0.5f, 0}, {1.1f, 0}, 0, {1, 1}, {}, false},
    {"circles_overlap", false, {0.5f, 0}, false, {0.5f, 0}, {0.9f, 0}, 0, {1, 1}, {}, true},
    {"circle_by_box_side", true, {2, 2}, false, {0.5f, 0}, {1.4f, 0}, 0, {1, 1}, {}, true},
    {"circle_off_box_side", true, {2, 2}, false, {0.5f, 0}, {1.6f, 0}, 0, {1, 1}, {}, false},
    {"circle_at_box_corner", true, {2, 2}, false, {0.5f, 0}, {1.3f, 1.3f}, 0, {1, 1}, {}, true},
    {"circle_past_box_corner", true, {2, 2}, false, {0.5f, 0}, {1.4f, 1.4f}, 0, {1, 1}, {}, false},
    {"box_turned_onto_circle", false, {0.5f, 0}, true, {2, 2}, {1.8f, 0}, 45, {1, 1}, {}, true},
    {"box_square_misses_circle", false, {0.5f, 0}, true, {2, 2}, {1.8f, 0}, 0, {1, 1}, {}, false},
    {"long_box_turned_away", false, {0.5f, 0}, true, {4, 0.2f}, {0, 1.5f}, 0, {1, 1}, {}, false},
    {"long_box_turned_upright", false, {0.5f, 0}, true, {4, 0.2f}, {0, 1.5f}, 90, {1, 1}, {}, true},
    {"circle_scaled_up", true, {2, 2}, false, {0.5f, 0}, {1.9f, 0}, 0, {2, 2}, {}, true},
    {"circle_scaled_by_larger_axis", true, {2, 2}, false, {0.5f, 0}, {1.9f, 0}, 0, {0.5f, 2}, {}, true},
    {"box_scaled_down", false, {0.5f, 0}, true, {2, 2}, {1.3f, 0}, 0, {0.5f, 0.5f}, {}, false},
    {"circle_offset_onto_box", true, {2, 2}, false, {0.5f, 0}, {2.9f, 0}, 0, {1, 1}, {-1.5f, 0}, true},
    {"offset_turns_with_object", true, {2, 2}, false, {0.5f, 0}, {2.9f, 0}, 180, {1, 1}, {1.5f, 0}, true},
    {"offset_scales_with_object", true, {2, 2}, false, {0.5f, 0}, {3.5f, 0}, 0, {2, 2}, {-1, 0}, true},
    {"boxes_edge_gap", true, {2, 2}, true, {2, 2}, {2.05f, 0}, 0, {1, 1}, {}, false},
    {"boxes_edge_overlap", true, {2, 2}, true, {2, 2}, {1.95f, 0}, 0, {1, 1}, {}, true},
};

// PhysicsTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, OverlapAsGeometrySays) {
    const ShapeCase& c = GetParam();
    engine::SceneObject& first =
        c.firstIsBox ? Box("First", {0, 0}, c.firstSize) : Circle("First", {0, 0}, c.firstSize.x);
    // Built by hand instead of through Circle or Box, so that it has no probe and a contact is
    // logged once, not twice.
    engine::SceneObject& second = rt.CreateObject("Second");
    second.transform().SetPosition(c.secondAt);
    second.transform().SetEulerAngles({0, 0, c.secondDegrees});
    second.transform().SetLocalScale({c.secondScale.x, c.secondScale.y, 1});
    engine::Collider2D* collider = nullptr;
    if (c.secondIsBox) {
        auto& box = second.AddComponent<engine::BoxCollider2D>();
        box.SetSize(c.secondSize);
        collider = &box;
    } else {
        auto& circle = second.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(c.secondSize.x);
        collider = &circle;
    }
    // The offset is set through the base class, so one line serves both collider kinds.
    collider->SetOffset(c.secondOffset);
    FixedSteps(1);
    EXPECT_EQ(log.size(), c.touches ? 1u : 0u);  // only "First" carries a probe
    // Guards the rows that expect no contact: an empty log must come from geometry, not from a
    // collider that never reached the world.
    EXPECT_EQ(rt.physics().colliderCount(), 2u);
    (void)first;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ShapeTest, ::testing::ValuesIn(kCases),
                         [](const auto& shapeCase) { return std::string(shapeCase.param.name); });

TEST_F(PhysicsTest, GrowingWhileInTheWorldRefitsTheShape) {
    engine::SceneObject& planet = Circle("Planet", {0, 0});
    // The gap is 0.2 at first, as the radii sum to 1.0 over a distance of 1.2. Radius 0.8 raises
    // the sum to 1.3, and the contact must be found although neither object moved.
    engine::SceneObject& item = Circle("Item", {1.2f, 0}, 0.5f);
    FixedSteps(2);
    EXPECT_TRUE(log.empty());
    item.GetComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
    FixedSteps(1);
    // Both objects carry probes here, so one contact logs two entries.
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    // The right edge is at -0.6, just short of the planet's at -0.5. Scale 1.5 widens the half
    // size to 0.75 and brings the edge to -0.35, still clear of the grown item, whose left side is
    // at 0.4.
    engine::SceneObject& pickup = Box("Pickup", {-1.1f, 0}, {1, 1});
    FixedSteps(1);
    EXPECT_TRUE(log.empty());
    pickup.transform().SetLocalScale({1.5f, 1.5f, 1});  // a pickup swelling under fire
    FixedSteps(1);
    EXPECT_EQ(log.size(), 2u);
    (void)planet;
}

TEST_F(PhysicsTest, ScaledToNothingTouchesNothingAndComesBack) {
    Circle("Planet", {0, 0});
    engine::SceneObject& item = Circle("Item", {0.6f, 0});
    FixedSteps(1);
    ASSERT_EQ(log.size(), 2u);
    item.transform().SetLocalScale({0, 0, 1});
    // This step has to run while the scale is 0, since a contact can end only when a step sees the
    // shapes apart.
    FixedSteps(1);
    item.transform().SetLocalScale({1, 1, 1});
    FixedSteps(1);
    EXPECT_EQ(log.size(), 4u);  // it left at scale 0 and began again at full size
}

TEST(ColliderSettings, RejectNegativeAndNonFiniteExtents) {
    engine::Runtime rt;
    engine::SceneObject& o = rt.CreateObject("o");
    auto& circle = o.AddComponent<engine::CircleCollider2D>();
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    EXPECT_THROW(circle.SetRadius(-0.1f), std::invalid_argument);
    // NaN compares false with everything, so a plain "less than zero" check would let it through.
    EXPECT_THROW(circle.SetRadius(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(box.SetSize({1, -1}), std::invalid_argument);
    EXPECT_THROW(box.SetSize({INFINITY, 1}), std::invalid_argument);
    // A rejected call leaves the old value in place, here the defaults.
    EXPECT_FLOAT_EQ(circle.radius(), 0.5f);
    EXPECT_EQ(box.size(), (engine::Vec2{1, 1}));
    // Zero is the lowest radius accepted; only values below it are refused.
    circle.SetRadius(0);
    EXPECT_FLOAT_EQ(circle.radius(), 0.0f);
}

}  // namespace
}  // namespace enginetest

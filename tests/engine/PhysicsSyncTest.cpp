// What a step takes from a collider's object changed between steps: moving, turning,
// scaling, resizing, offsetting the collider or its parent. Each change that brings the
// mover onto the anchor begins a contact; undone, the contact ends, and done again, it
// begins again.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TriggerProbe.h"

namespace enginetest {
namespace {

using engine::Vec2;
using engine::Vec3;

// The anchor (radius 0.5) stands at the origin; the mover (radius 0.5) starts 1.5 to its right,
// alone or as the only child of a holder at the origin. A far collider made before the mover
// sits ahead of it in the world's lists.
struct Scene {
    engine::SceneObject* holder;
    engine::SceneObject* mover;
    engine::CircleCollider2D* moverCollider;
    engine::SceneObject* far;
};

struct SyncCase {
    const char* name;
    bool underHolder;
    void (*change)(Scene&);
    void (*undo)(Scene&);
    bool touches;
};

void MoveTo(Scene& s, Vec2 at) { s.mover->transform().SetPosition(at); }

const SyncCase kCases[] = {
    {"moved_onto", false,
     [](Scene& s) {
         MoveTo(s, {0.9f, 0});
     },
     [](Scene& s) {
         MoveTo(s, {1.5f, 0});
     },
     true},
    {"moved_to_the_edge", false,
     [](Scene& s) {
         MoveTo(s, {0.99f, 0});
     },
     [](Scene& s) {
         MoveTo(s, {1.5f, 0});
     },
     true},
    {"moved_but_still_apart", false,
     [](Scene& s) {
         MoveTo(s, {1.1f, 0});
     },
     [](Scene& s) {
         MoveTo(s, {1.5f, 0});
     },
     false},
    {"grown_onto", false, [](Scene& s) { s.moverCollider->SetRadius(1.1f); },
     [](Scene& s) { s.moverCollider->SetRadius(0.5f); }, true},
    {"offset_onto", false,
     [](Scene& s) {
         s.moverCollider->SetOffset({-0.7f, 0});
     },
     [](Scene& s) { s.moverCollider->SetOffset({}); }, true},
    {"scaled_onto", false,
     [](Scene& s) {
         s.mover->transform().SetLocalScale({2.5f, 2.5f, 1});
     },
     [](Scene& s) { s.mover->transform().SetLocalScale(Vec3::One()); }, true},
    {"turned_in_place", false,
     [](Scene& s) {
         s.mover->transform().SetEulerAngles({0, 0, 90});
     },
     [](Scene& s) { s.mover->transform().SetEulerAngles({}); }, false},
    {"offset_turned_onto", false,
     [](Scene& s) {
         s.moverCollider->SetOffset({0, 0.7f});
         s.mover->transform().SetEulerAngles({0, 0, 90});
     },
     [](Scene& s) { s.mover->transform().SetEulerAngles({}); }, true},
    {"holder_moved_onto", true,
     [](Scene& s) {
         s.holder->transform().SetPosition({-0.6f, 0});
     },
     [](Scene& s) { s.holder->transform().SetPosition({}); }, true},
    {"holder_shrunk_onto", true,
     [](Scene& s) {
         s.holder->transform().SetLocalScale({0.4f, 0.4f, 1});
     },
     [](Scene& s) { s.holder->transform().SetLocalScale(Vec3::One()); }, true},
    {"holder_turned_away", true,
     [](Scene& s) {
         s.holder->transform().SetEulerAngles({0, 0, 90});
     },
     [](Scene& s) { s.holder->transform().SetEulerAngles({}); }, false},
    // The far collider leaving takes the mover's place in the lists: the resize goes with it.
    {"grown_while_one_ahead_leaves", false,
     [](Scene& s) {
         s.moverCollider->SetRadius(1.1f);
         s.far->SetActive(false);
     },
     [](Scene& s) {
         s.moverCollider->SetRadius(0.5f);
         s.far->SetActive(true);
     },
     true},
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SyncTest : public PhysicsTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(SyncTest, ChangeBetweenStepsBeginsAndEndsAsTheNewPoseSays) {
    const SyncCase& c = GetParam();
    Circle("Anchor", {0, 0});  // the only probe: each begin logs once
    Scene s{};
    s.far = &rt.CreateObject("Far");
    s.far->transform().SetPosition({40, 40});
    s.far->AddComponent<engine::CircleCollider2D>();
    if (c.underHolder) s.holder = &rt.CreateObject("Holder");
    s.mover = &rt.CreateObject("Mover", c.underHolder ? &s.holder->transform() : nullptr);
    s.mover->transform().SetPosition({1.5f, 0});
    s.moverCollider = &s.mover->AddComponent<engine::CircleCollider2D>();
    FixedSteps(2);
    ASSERT_TRUE(log.empty());

    c.change(s);
    FixedSteps(1);
    EXPECT_EQ(log.size(), c.touches ? 1u : 0u);
    FixedSteps(3);  // staying on it begins nothing new
    EXPECT_EQ(log.size(), c.touches ? 1u : 0u);

    c.undo(s);
    FixedSteps(1);
    c.change(s);
    FixedSteps(1);
    EXPECT_EQ(log.size(), c.touches ? 2u : 0u);  // it left and came back
    EXPECT_EQ(rt.physics().colliderCount(), s.far->activeSelf() ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Changes, SyncTest, ::testing::ValuesIn(kCases),
                         [](const auto& syncCase) { return std::string(syncCase.param.name); });

}  // namespace
}  // namespace enginetest

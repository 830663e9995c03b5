// Bodies: moved by velocity in fixed steps, teleported by their transform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TriggerProbe.h"
#include "support/VecExpect.h"

namespace enginetest {
namespace {

using engine::Vec2;
using engine::Vec3;
using og::test::ExpectNear;
using ::testing::UnorderedElementsAre;

using BodyTest = PhysicsTest;

TEST_F(BodyTest, VelocityMovesTheObjectOnlyInFixedSteps) {
    engine::SceneObject& bullet = rt.CreateObject("Bullet");
    bullet.transform().SetPosition({1, 2, 5});
    auto& body = bullet.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity({3, -4});

    rt.Step(0.01f);  // half a step: nothing yet
    ExpectNear(bullet.transform().position(), {1, 2, 5});
    rt.Step(0.01f);  // the accumulated step
    ExpectNear(bullet.transform().position(), {1.06f, 1.92f, 5});
    rt.Step(0.1f);  // five steps in one frame
    ExpectNear(bullet.transform().position(), {1.36f, 1.52f, 5});
    ExpectNear(Vec3(body.position()), {1.36f, 1.52f, 0});
}

TEST_F(BodyTest, TeleportThenVelocityCarriesOnFromTheNewPlace) {
    engine::SceneObject& bullet = rt.CreateObject("Bullet");
    auto& body = bullet.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity({10, 0});
    FixedSteps(1);
    bullet.transform().SetPosition({-5, 1});
    FixedSteps(1);
    ExpectNear(bullet.transform().position(), {-4.8f, 1, 0});
}

TEST_F(BodyTest, InactiveBodyKeepsItsVelocityButDoesNotMove) {
    engine::SceneObject& bullet = rt.CreateObject("Bullet");
    auto& body = bullet.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity({1, 0});
    bullet.SetActive(false);
    FixedSteps(5);
    ExpectNear(bullet.transform().position(), {0, 0, 0});
    bullet.SetActive(true);
    FixedSteps(5);
    ExpectNear(bullet.transform().position(), {0.1f, 0, 0});
    EXPECT_EQ(body.velocity(), (Vec2{1, 0}));
}

TEST_F(BodyTest, ChildColliderOfAMovingBodyIsWhereItsParentIsInTheSameStep) {
    // A unit's shield part is a child with its own collider: it must not trail a step behind.
    engine::SceneObject& unit = rt.CreateObject("Unit");
    unit.transform().SetPosition({-3, 0});
    unit.AddComponent<engine::Rigidbody2D>().SetVelocity({0.5f / kStep, 0});  // half a unit per step
    engine::SceneObject& shield = Circle("Shield", {-2, 0}, 0.1f);
    shield.transform().SetParent(&unit.transform());
    Box("Wall", {0, 0}, {0.2f, 4});
    FixedSteps(3);  // shield centre at -0.5: still clear of the wall's edge at -0.1
    EXPECT_TRUE(log.empty());
    FixedSteps(1);  // shield centre at 0
    EXPECT_THAT(log, UnorderedElementsAre("Shield<Wall", "Wall<Shield"));
    ExpectNear(Probe(shield).positionAtContact, {0, 0, 0});
}

TEST_F(BodyTest, TwoMovingBodiesMeet) {
    engine::SceneObject& a = Circle("A", {-1, 0}, 0.09f);
    engine::SceneObject& b = Circle("B", {1, 0}, 0.09f);
    a.AddComponent<engine::Rigidbody2D>().SetVelocity({5, 0});
    b.AddComponent<engine::Rigidbody2D>().SetVelocity({-5, 0});
    FixedSteps(9);  // each 0.9 closer: centres 0.2 apart, edges 0.02 apart
    const size_t before = log.size();
    FixedSteps(1);
    EXPECT_EQ(before, 0u);
    EXPECT_THAT(log, UnorderedElementsAre("A<B", "B<A"));
}

TEST_F(BodyTest, NothingMovesWhileTimeIsStopped) {
    engine::SceneObject& bullet = rt.CreateObject("Bullet");
    bullet.AddComponent<engine::Rigidbody2D>().SetVelocity({1, 0});
    rt.time().timeScale = 0.0f;
    FixedSteps(10);
    ExpectNear(bullet.transform().position(), {0, 0, 0});
}

TEST_F(BodyTest, RuntimeTearDownWithObjectsInTheWorldIsClean) {
    // Shutdown destroys objects while the world still exists; nothing may touch a freed body.
    auto runtime = std::make_unique<engine::Runtime>();
    engine::SceneObject& a = runtime->CreateObject("A");
    a.AddComponent<engine::CircleCollider2D>();
    a.AddComponent<engine::Rigidbody2D>().SetVelocity({1, 0});
    runtime->CreateObject("B").AddComponent<engine::BoxCollider2D>();
    runtime->Step(kStep);
    EXPECT_EQ(runtime->physics().contactCount(), 1u);
    runtime.reset();
}

}  // namespace
}  // namespace enginetest

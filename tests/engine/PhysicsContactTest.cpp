// Trigger contacts: when they are reported, to whom, and how often.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "TriggerProbe.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginReportsOnceToBothSidesAfterTheFixedUpdatesOfThatStep) {
    engine::SceneObject& planet = Circle("Planet", {0, 0});
    engine::SceneObject& unit = Box("Unit", {5, 0});
    AddRecorder(planet, "Planet", true);
    FixedSteps(1);
    log.clear();

    unit.transform().SetPosition({0.8f, 0});
    FixedSteps(1);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "Planet.FixedUpdate");
    EXPECT_THAT(HookLog(log.begin() + 1, log.begin() + 3), UnorderedElementsAre("Unit<Planet", "Planet<Unit"));
    EXPECT_THAT(HookLog(log.begin() + 3, log.end()), ElementsAre("Planet.Update", "Planet.LateUpdate"));
    EXPECT_TRUE(Probe(unit).inFixedStep);

    log.clear();
    FixedSteps(50);  // still touching: nothing new
    EXPECT_EQ(std::count(log.begin(), log.end(), "Unit<Planet"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Planet<Unit"), 0);
}

TEST_F(ContactTest, ContactThatEndsAndBeginsAgainReportsAgain) {
    Circle("A", {0, 0});
    engine::SceneObject& b = Circle("B", {0.5f, 0});
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("B<A", "A<B"));
    b.transform().SetPosition({3, 0});
    FixedSteps(2);
    b.transform().SetPosition({0.5f, 0});
    FixedSteps(2);
    EXPECT_THAT(log, UnorderedElementsAre("B<A", "A<B", "B<A", "A<B"));
}

TEST_F(ContactTest, ResolvesEveryStepOfALongFrameInOrder) {
    // One frame of 0.1 s runs five fixed steps; each sees the poses of its own step.
    engine::SceneObject& bullet = Circle("Bullet", {-1, 0}, 0.05f);
    bullet.AddComponent<engine::Rigidbody2D>().SetVelocity({10, 0});
    Box("Wall", {0, 0}, {0.1f, 4});
    rt.Step(0.1f);
    ASSERT_THAT(log, UnorderedElementsAre("Bullet<Wall", "Wall<Bullet"));
    // Told at the step that first overlaps: x = -1 + 10 × 0.02 × k with the edges 0.1 apart.
    EXPECT_NEAR(Probe(bullet).positionAtContact.x, -0.0f, 1e-4f);
}

TEST_F(ContactTest, StillObjectsAreNeverPutToSleep) {
    Circle("Resting", {0, 0});
    engine::SceneObject& mover = Circle("Mover", {4, 0});
    FixedSteps(150);  // three seconds: long past Box2D's sleep time
    mover.transform().SetPosition({0.9f, 0});
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("Mover<Resting", "Resting<Mover"));
}

TEST_F(ContactTest, CollidersOfOneObjectNeverReportToEachOther) {
    engine::SceneObject& both = Circle("Both", {0, 0});
    both.AddComponent<engine::BoxCollider2D>();
    engine::SceneObject& child = Circle("Child", {0, 0});
    child.transform().SetParent(&both.transform());
    FixedSteps(2);
    // The two colliders of "Both" each begin against the child: both sides hear of each.
    EXPECT_THAT(log, UnorderedElementsAre("Child<Both", "Both<Child", "Child<Both", "Both<Child"));
}

TEST_F(ContactTest, EveryLiveComponentOfTheObjectHearsButNotDisabledOnes) {
    engine::SceneObject& a = Circle("A", {0, 0});
    TriggerProbe& second = a.AddComponent<TriggerProbe>(log);
    TriggerProbe& off = a.AddComponent<TriggerProbe>(log);
    off.SetEnabled(false);
    Circle("B", {10, 0});
    second.onEnter = [&](engine::Collider2D& other) { log.push_back("second saw " + other.gameObject().name()); };
    FixedSteps(1);
    rt.Find("B")->transform().SetPosition({0.2f, 0});
    FixedSteps(1);
    HookLog heardByA;
    std::copy_if(log.begin(), log.end(), std::back_inserter(heardByA),
                 [](const std::string& line) { return line[0] != 'B'; });
    EXPECT_THAT(heardByA, ElementsAre("A<B", "A<B", "second saw B"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "B<A"), 1);
}

TEST_F(ContactTest, InactiveOrDisabledCollidersLeaveTheWorldAndReportOnReturn) {
    engine::SceneObject& a = Circle("A", {0, 0});
    engine::SceneObject& b = Circle("B", {0.5f, 0});
    FixedSteps(1);
    log.clear();
    engine::PhysicsWorld& world = rt.physics();
    EXPECT_EQ(world.colliderCount(), 2u);

    b.SetActive(false);
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_EQ(world.contactCount(), 0u);
    FixedSteps(2);
    b.SetActive(true);
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("B<A", "A<B"));

    log.clear();
    a.GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
    FixedSteps(2);
    EXPECT_THAT(log, IsEmpty());
    a.GetComponent<engine::CircleCollider2D>()->SetEnabled(true);
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("B<A", "A<B"));
}

TEST_F(ContactTest, SideDisabledByTheOtherSidesHookHearsNothing) {
    engine::SceneObject& bullet = Circle("Bullet", {5, 0}, 0.1f);
    engine::SceneObject& unit = Circle("Unit", {0, 0});
    // The pair's order inside Box2D is its own: whichever side hears first disables the other.
    const auto hideOther = [](engine::Collider2D& other) { other.gameObject().SetActive(false); };
    Probe(bullet).onEnter = hideOther;
    Probe(unit).onEnter = hideOther;
    FixedSteps(1);
    bullet.transform().SetPosition({0.3f, 0});
    FixedSteps(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0] == "Bullet<Unit" || log[0] == "Unit<Bullet") << log[0];
    EXPECT_EQ(rt.physics().colliderCount(), 1u);
    FixedSteps(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ContactTest, SideReleasedByItsOwnHookStillTellsTheOtherSide) {
    // A bullet that returns itself to its pool on the hit; the unit it hit still hears of it.
    engine::SceneObject& bullet = Circle("Bullet", {5, 0}, 0.1f);
    engine::SceneObject& unit = Circle("Unit", {0, 0});
    Probe(bullet).onEnter = [&](engine::Collider2D&) { bullet.SetActive(false); };
    FixedSteps(1);
    bullet.transform().SetPosition({0.3f, 0});
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("Bullet<Unit", "Unit<Bullet"));
    EXPECT_FALSE(unit.GetComponent<engine::CircleCollider2D>() == nullptr);
}

TEST_F(ContactTest, DestroyInsideTheHookTakesTheObjectOutBeforeTheNextStep) {
    engine::SceneObject& wall = Box("Wall", {0, 0}, {0.2f, 10});
    engine::SceneObject& bullet = Circle("Bullet", {-1, 0}, 0.05f);
    engine::SceneObject& other = Circle("Other", {0.3f, 0}, 0.05f);
    bullet.AddComponent<engine::Rigidbody2D>().SetVelocity({10, 0});
    Probe(bullet).onEnter = [&](engine::Collider2D& hit) {
        if (hit.gameObject().name() == "Wall") rt.Destroy(bullet);
    };
    Probe(other).onEnter = [&](engine::Collider2D& hit) { log.push_back("other touched " + hit.gameObject().name()); };
    // 0.25 s in one frame: the bullet reaches the wall, is doomed, and would pass "Other"
    // two steps later within the same frame were it still in the world.
    rt.Step(0.25f);
    EXPECT_THAT(log, UnorderedElementsAre("Bullet<Wall", "Wall<Bullet"));
    EXPECT_EQ(rt.Find("Bullet"), nullptr);
    EXPECT_EQ(rt.Find("Wall"), &wall);
    EXPECT_EQ(rt.physics().colliderCount(), 2u);
}

TEST_F(ContactTest, DestroyingBothSidesInsideTheHookIsSafe) {
    engine::SceneObject& a = Circle("A", {0, 0});
    engine::SceneObject& b = Circle("B", {5, 0});
    Probe(a).onEnter = [&](engine::Collider2D& other) {
        rt.Destroy(other.gameObject());
        rt.Destroy(a);
    };
    Probe(b).onEnter = Probe(a).onEnter;
    FixedSteps(1);
    b.transform().SetPosition({0.2f, 0});
    FixedSteps(1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(rt.objectCount(), 0u);
    EXPECT_EQ(rt.physics().colliderCount(), 0u);
    EXPECT_EQ(rt.physics().contactCount(), 0u);
}

TEST_F(ContactTest, AnObjectReusedWithinTheSameBatchIsNotToldOfItsEarlierLife) {
    // The hook for the first contact sends "Second" back to its pool and out again at once,
    // as a splitting unit does with its children: its pending contact belongs to its old life.
    engine::SceneObject& bomb = Circle("Bomb", {5, 0}, 2.0f);
    engine::SceneObject& first = Circle("First", {0, 0}, 0.1f);
    engine::SceneObject& second = Circle("Second", {0.5f, 0}, 0.1f);
    bool reused = false;
    const auto reuse = [&](engine::Collider2D&) {
        if (reused) return;
        reused = true;
        second.SetActive(false);
        second.transform().SetPosition({-30, 0});
        second.SetActive(true);
    };
    Probe(bomb).onEnter = reuse;
    Probe(first).onEnter = reuse;
    Probe(second).onEnter = reuse;
    FixedSteps(1);
    bomb.transform().SetPosition({0, 0});
    FixedSteps(1);
    // Whichever hook ran first moved "Second": of its pair at most that first delivery happened.
    ASSERT_TRUE(reused);
    const auto secondHeard =
        std::count(log.begin(), log.end(), "Second<Bomb") + std::count(log.begin(), log.end(), "Bomb<Second");
    EXPECT_LE(secondHeard, 1);
    if (secondHeard == 1) {
        EXPECT_TRUE(log[0] == "Second<Bomb" || log[0] == "Bomb<Second") << log[0];
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "First<Bomb"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bomb<First"), 1);

    // In its new life it reports as usual.
    log.clear();
    second.transform().SetPosition(first.transform().position());
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("Second<Bomb", "Bomb<Second", "Second<First", "First<Second"));
}

TEST_F(ContactTest, ColliderAddedInsideAHookReportsFromTheNextStep) {
    engine::SceneObject& a = Circle("A", {0, 0});
    engine::SceneObject& b = Circle("B", {5, 0});
    Probe(a).onEnter = [&](engine::Collider2D&) {
        if (!rt.Find("Spawned")) Circle("Spawned", {0, 0});
    };
    FixedSteps(1);
    b.transform().SetPosition({0.2f, 0});
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("A<B", "B<A"));
    log.clear();
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("Spawned<A", "A<Spawned", "Spawned<B", "B<Spawned"));
}

}  // namespace
}  // namespace enginetest

// A physics world given room for N colliders attaches them and delivers the contacts they
// begin in one step without growing its own lists or taking memory for Box2D's; its two
// lists of begun contacts trade places every step, so a peak one of them grew to finds room
// in the other next time. The room changes no contact, its order or its sides.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int kPairs = 40;
constexpr float kStep = engine::FrameTime::kFixedDeltaTime;

class Touches : public engine::Component {
public:
    explicit Touches(int& count) : _count(count) {}

protected:
    void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { ++_count; }

private:
    int& _count;
};

class PhysicsRoomTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    std::vector<engine::SceneObject*> objects;
    int touches = 0;

    // Pairs of overlapping circles and boxes, each pair far from the others; all inactive.
    void MakePairs(int pairs = kPairs) {
        for (int i = 0; i < 2 * pairs; ++i) {
            engine::SceneObject& o = rt.CreateObject("o");
            o.SetActive(false);
            o.transform().SetPosition(
                engine::Vec2{static_cast<float>(i / 2) * 10.0f, 0.1f * static_cast<float>(i % 2)});
            if (i % 3 == 0)
                o.AddComponent<engine::BoxCollider2D>();
            else
                o.AddComponent<engine::CircleCollider2D>();
            o.AddComponent<Touches>(touches);
            objects.push_back(&o);
        }
        rt.Step(kStep);
    }
    void SetAllActive(bool active) {
        for (engine::SceneObject* o : objects) o->SetActive(active);
    }
};

TEST_F(PhysicsRoomTest, CollidersUpToTheRoomAttachAndBeginTheirContactsWithoutGrowing) {
    rt.physics().Reserve(2 * kPairs);
    MakePairs();

    const uint64_t before = og::bench::AllocationCount();
    SetAllActive(true);
    rt.Step(kStep);
    const uint64_t news = og::bench::AllocationCount() - before;

    EXPECT_EQ(news, 0u);
    EXPECT_EQ(touches, 2 * kPairs) << "every pair began, both sides told";
    EXPECT_EQ(rt.physics().colliderCount(), static_cast<size_t>(2 * kPairs));
}

TEST_F(PhysicsRoomTest, APeakOfBegunContactsFindsRoomInTheOtherListAtTheNextStep) {
    MakePairs();
    SetAllActive(true);
    rt.Step(kStep);  // the first peak grows one list
    SetAllActive(false);

    const uint64_t before = og::bench::AllocationCount();
    SetAllActive(true);
    rt.Step(kStep);  // the very next step begins them again, into the other list
    const uint64_t news = og::bench::AllocationCount() - before;

    EXPECT_EQ(news, 0u);
    EXPECT_EQ(touches, 4 * kPairs);
}

TEST_F(PhysicsRoomTest, CirclesAndBoxesUpToTheRoomAttachAndMeetWithoutTheHeap) {
    constexpr int kFewPairs = 8;  // within Box2D's own pair and move buffers
    rt.physics().Reserve(2 * kFewPairs);
    MakePairs(kFewPairs);

    const uint64_t news = og::bench::AllocationCount();
    const uint64_t mallocs = og::bench::MallocCount();
    SetAllActive(true);
    rt.Step(kStep);

    EXPECT_EQ(og::bench::AllocationCount() - news, 0u);
    EXPECT_EQ(og::bench::MallocCount() - mallocs, 0u);
    EXPECT_EQ(touches, 2 * kFewPairs);
}

// Who was told of whom, in order, over attaches and detaches in a crowd.
class Told : public engine::Component {
public:
    explicit Told(std::vector<std::string>& log) : _log(log) {}

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        _log.push_back(gameObject().name() + "<" + other.gameObject().name());
    }

private:
    std::vector<std::string>& _log;
};

std::vector<std::string> CrowdContacts(size_t room) {
    std::vector<std::string> log;
    engine::Runtime rt;
    if (room) rt.physics().Reserve(room);
    std::vector<engine::SceneObject*> crowd;
    for (int i = 0; i < 60; ++i) {
        engine::SceneObject& o = rt.CreateObject(std::to_string(i));
        o.transform().SetPosition(engine::Vec2{static_cast<float>(i % 7) * 0.7f, static_cast<float>(i % 5) * 0.9f});
        o.AddComponent<engine::CircleCollider2D>();
        o.AddComponent<Told>(log);
        crowd.push_back(&o);
    }
    for (int step = 0; step < 12; ++step) {
        rt.Step(kStep);
        for (size_t i = static_cast<size_t>(step) % 3; i < crowd.size(); i += 3) crowd[i]->SetActive(step % 2 == 1);
    }
    return log;
}

TEST(PhysicsRoomOrderTest, ARoomyWorldTellsOfTheSameContactsInTheSameOrderAndSides) {
    const std::vector<std::string> plain = CrowdContacts(0);
    ASSERT_GT(plain.size(), 100u) << "the crowd meets";
    EXPECT_EQ(CrowdContacts(64), plain);
    EXPECT_EQ(CrowdContacts(500), plain);
}

}  // namespace

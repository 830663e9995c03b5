// A physics world given room for N colliders attaches them and delivers the contacts they
// begin in one step without growing its own lists; its two lists of begun contacts trade
// places every step, so a peak one of them grew to finds room in the other next time.
// Box2D's contacts come from memory the reserve took too.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HeapCounter.h"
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

    // Pairs of overlapping circles, each pair far from the others; all inactive.
    void MakePairs(int pairs = kPairs) {
        for (int i = 0; i < 2 * pairs; ++i) {
            engine::SceneObject& o = rt.CreateObject("o");
            o.SetActive(false);
            o.transform().SetPosition(
                engine::Vec2{static_cast<float>(i / 2) * 10.0f, 0.1f * static_cast<float>(i % 2)});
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

TEST_F(PhysicsRoomTest, ContactsUpToTheRoomBeginInMemoryBox2DAlreadyHas) {
    // Few enough pairs for Box2D's own pair and move buffers as they come.
    constexpr int kFewPairs = 8;
    rt.physics().Reserve(2 * kFewPairs);
    MakePairs(kFewPairs);
    SetAllActive(true);  // the bodies' memory is Box2D's business at attach

    const uint64_t before = og::bench::MallocCount();
    rt.Step(kStep);
    const uint64_t mallocs = og::bench::MallocCount() - before;

    EXPECT_EQ(mallocs, 0u);
    EXPECT_EQ(touches, 2 * kFewPairs);
    EXPECT_EQ(rt.physics().contactCount(), static_cast<size_t>(kFewPairs));
}

}  // namespace

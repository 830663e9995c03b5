// Collision filtering: which pairs of categories and masks report, and changing a filter on a
// collider that is already in the world.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "TriggerProbe.h"

namespace enginetest {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using FilterTest = PhysicsTest;

// Sets category and mask bits on overlapping colliders and reads the outcome from the hook log and
// the world's contact count. A pair reports when each side's mask shares a bit with the other's
// category, and then both sides log it. Filters are set before stepping, because contacts are
// found during the fixed steps. The later tests change a filter on a touching pair and on an
// inactive object.
constexpr uint16_t kUnit = 0x0002;
constexpr uint16_t kShot = 0x0004;
constexpr uint16_t kAll = 0xFFFF;

// The object must have a collider, since the result is dereferenced unchecked. Asking for the base
// class finds boxes and circles alike.
engine::Collider2D& ColliderOf(engine::SceneObject& o) { return *o.GetComponent<engine::Collider2D>(); }

struct FilterCase {
    const char* name;
    uint16_t categoryA, maskA, categoryB, maskB;
    bool reports;
};

TEST_F(FilterTest, PairReportsOnlyWhenEachMaskHoldsTheOthersCategory) {
    const FilterCase cases[] = {
        {"defaults", 0x0001, kAll, 0x0001, kAll, true},
        {"each meets the other", kUnit, kShot, kShot, kUnit, true},
        {"A does not meet B", kUnit, kUnit, kShot, kAll, false},
        {"B does not meet A", kUnit, kAll, kShot, kShot, false},
        {"same layer, own layer left out", kUnit, kAll & ~kUnit, kUnit, kAll & ~kUnit, false},
        {"empty mask", kUnit, 0, 0x0001, kAll, false},
        {"several layers, one shared", kUnit | kShot, kShot, kShot, kUnit, true},
    };
    float x = 0.0f;
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        engine::SceneObject& a = Circle("A", {x, 0});
        engine::SceneObject& b = Circle("B", {x + 0.5f, 0});
        ColliderOf(a).SetFilter(c.categoryA, c.maskA);
        ColliderOf(b).SetFilter(c.categoryB, c.maskB);
        FixedSteps(2);
        if (c.reports)
            EXPECT_THAT(log, UnorderedElementsAre("A<B", "B<A"));
        else
            EXPECT_THAT(log, IsEmpty());
        // Earlier pairs stay in the world, so a shared spot would let them touch the next case's
        // circles and log extra lines.
        x += 10.0f;  // each case on its own spot
    }
}

TEST_F(FilterTest, UnitsThatIgnoreEachOtherHoldNoContactsButStillMeetAShot) {
    // The centres span only 0.19, so all 20 circles overlap; without the filter they would hold 20
    // × 19 / 2 = 190 contacts.
    for (int i = 0; i < 20; ++i) ColliderOf(Circle("Unit", {0.01f * static_cast<float>(i), 0})).SetFilter(kUnit, kShot);
    FixedSteps(2);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(rt.physics().contactCount(), 0u);

    ColliderOf(Circle("Shot", {0, 0}, 0.1f)).SetFilter(kShot, kUnit);
    FixedSteps(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shot<Unit"), 20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Unit<Shot"), 20);
    // One contact per pair, though each pair logged two lines.
    EXPECT_EQ(rt.physics().contactCount(), 20u);
}

TEST_F(FilterTest, ChangingTheFilterOfATouchingPairEndsItAndOpeningItBeginsItAgain) {
    engine::SceneObject& a = Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    FixedSteps(1);
    ASSERT_THAT(log, UnorderedElementsAre("A<B", "B<A"));
    log.clear();

    // An empty mask on one side is enough to end the contact, whatever B accepts.
    ColliderOf(a).SetFilter(0x0001, 0);
    FixedSteps(2);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(rt.physics().contactCount(), 0u);

    // Neither circle has moved; the filter change alone has to make the pair begin again.
    ColliderOf(a).SetFilter(0x0001, kAll);
    FixedSteps(1);
    EXPECT_THAT(log, UnorderedElementsAre("A<B", "B<A"));
}

TEST_F(FilterTest, FilterSetWhileOutOfTheWorldHoldsWhenItComesBack) {
    engine::SceneObject& a = Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    a.SetActive(false);
    // Set before any step has run, so A never meets B under its default filter.
    ColliderOf(a).SetFilter(kUnit, kShot);
    a.SetActive(true);
    FixedSteps(2);
    EXPECT_THAT(log, IsEmpty());

    a.SetActive(false);
    a.SetActive(true);  // a new attachment keeps the filter too
    FixedSteps(2);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(ColliderOf(a).category(), kUnit);
    EXPECT_EQ(ColliderOf(a).mask(), kShot);
}

}  // namespace
}  // namespace enginetest

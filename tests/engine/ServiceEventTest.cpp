// Service events: handlers run in the order they were added, from a snapshot taken when the
// event is raised, however many there are.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/services/ServiceEvent.h"

namespace {

using Event = engine::ServiceEvent<int>;

// Each handler records itself; the first removes every other one and adds one more, which
// the raise under way does not see, and may destroy the event itself.
class ServiceEventTest : public ::testing::TestWithParam<int> {};

TEST_P(ServiceEventTest, EveryHandlerOfTheSnapshotRunsOnceInOrderWhateverTheFirstDoes) {
    const int count = GetParam();
    auto event = std::make_unique<Event>();
    std::vector<int> ran;
    std::vector<Event::Id> ids;
    ids.push_back(event->Add([&](int value) {
        ran.push_back(value * 100);
        for (size_t i = 1; i < ids.size(); ++i) event->Remove(ids[i]);
        event->Add([&](int) { ran.push_back(-1); });
        event.reset();
    }));
    for (int i = 1; i < count; ++i) ids.push_back(event->Add([&ran, i](int) { ran.push_back(i); }));

    event->Raise(7);
    std::vector<int> expected{700};
    for (int i = 1; i < count; ++i) expected.push_back(i);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(event, nullptr);
}

INSTANTIATE_TEST_SUITE_P(HandlerCounts, ServiceEventTest, ::testing::Values(1, 2, 4, 5, 9));

}  // namespace

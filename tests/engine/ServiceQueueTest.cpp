// The service queue: completions later than the call, in due order, on its own clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ServiceQueue.h"

namespace {

using engine::ServiceQueue;

// Posts small closures to a queue and pumps it by hand, so each test decides exactly how far the
// queue's clock moves. The closures write to local variables, which show which tasks ran and in
// what order. Delays and steps are binary fractions such as 0.125, so due times are met exactly,
// without rounding.
TEST(ServiceQueueTest, RunsDueTasksEarliestFirstAndInPostingOrderAmongEquals) {
    ServiceQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] { ran.push_back("late"); }, 0.5);
    queue.Post([&] { ran.push_back("first"); });
    queue.Post([&] { ran.push_back("second"); });
    queue.Post([&] { ran.push_back("soon"); }, 0.25);
    queue.Pump(0.25);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon"}));
    // Brings the clock to 0.375, still short of 0.5, so the late task must wait for the next
    // 0.125.
    queue.Pump(0.125);
    EXPECT_EQ(ran.size(), 3u);
    queue.Pump(0.125);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_DOUBLE_EQ(queue.now(), 0.5);
}

TEST(ServiceQueueTest, NothingRunsBeforeAPumpAndATaskPostedWhilePumpingWaitsForTheNext) {
    ServiceQueue queue;
    int outer = 0;
    int inner = 0;
    queue.Post([&] {
        ++outer;
        queue.Post([&] { ++inner; });
    });
    EXPECT_EQ(outer, 0);
    // A pump of zero length still runs what is due. The inner task is due at once too, yet waits,
    // so a task that reposts itself cannot keep one pump going for ever.
    queue.Pump(0.0);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    queue.Pump(0.0);
    EXPECT_EQ(inner, 1);
}

TEST(ServiceQueueTest, EachTaskRunsOnceAndClearDropsThePendingOnes) {
    ServiceQueue queue;
    int runs = 0;
    queue.Post([&] { ++runs; });
    queue.Post([&] { runs += 100; }, 1.0);
    queue.Pump(0.5);
    queue.Pump(0.0);
    EXPECT_EQ(runs, 1);
    queue.Clear();
    // Takes the clock to 2.5, past the dropped task's due time of 1.0; had it survived, runs would
    // be 101.
    queue.Pump(2.0);
    EXPECT_EQ(runs, 1);
}

// An owner takes back what it posted, pending or due later in the pump that is running,
// and nothing of another owner's.
TEST(ServiceQueueTest, ForgetDropsTheOwnersTasksPendingOrDueInTheRunningPump) {
    ServiceQueue queue;
    std::vector<std::string> ran;
    // Owners are told apart by address, so these must be two separate objects; their equal values
    // play no part.
    const int gone = 0;
    const int kept = 0;
    queue.Post(
        [&, more = std::string("runs on after forgetting its own owner")] {
            // Forgets its own owner while running, then reads its captured string, so the closure
            // and its captures must outlive the call.
            queue.Forget(&gone);
            ran.push_back(more.substr(0, 4));
        },
        0.0, &gone);
    queue.Post([&] { ran.push_back("due with it"); }, 0.0, &gone);
    queue.Post([&] { ran.push_back("kept"); }, 0.0, &kept);
    queue.Post([&] { ran.push_back("later"); }, 1.0, &gone);
    queue.Post([&] { ran.push_back("kept later"); }, 1.0, &kept);
    queue.Pump(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"runs", "kept"}));
    queue.Pump(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"runs", "kept", "kept later"}));
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace

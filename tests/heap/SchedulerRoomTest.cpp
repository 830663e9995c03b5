// A scheduler given room for N routines starts them and runs their waits without the heap;
// past the room, the lists grow together by the first frame after the start that needs it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HeapCounter.h"
#include "engine/core/Routine.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Routine;

constexpr float kFrame = 0.0625f;
constexpr int kWaits = 3;

enum class Wait { NextFrame, Scaled, Unscaled, EndOfFrame, Predicate };

Routine Waiting(Wait kind, const int& frames) {
    for (int i = 0; i < kWaits; ++i) {
        switch (kind) {
            case Wait::NextFrame:
                co_await engine::NextFrame{};
                break;
            case Wait::Scaled:
                co_await engine::WaitSeconds{kFrame / 2};
                break;
            case Wait::Unscaled:
                co_await engine::WaitSecondsRealtime{kFrame / 2};
                break;
            case Wait::EndOfFrame:
                co_await engine::EndOfFrame{};
                break;
            case Wait::Predicate: {
                const int until = frames + 1;
                co_await engine::WaitUntil{[&frames, until] { return frames >= until; }};
                break;
            }
        }
    }
}

struct Owner : engine::Component {};

class SchedulerRoomTest : public ::testing::TestWithParam<Wait> {
protected:
    engine::Runtime rt;
    Owner& owner = rt.CreateObject("owner").AddComponent<Owner>();
    int frames = 0;

    // Frames are made before counting: they come from the routine frame pool, not the scheduler.
    std::vector<Routine> Make(int count) {
        std::vector<Routine> routines;
        for (int i = 0; i < count; ++i) routines.push_back(Waiting(GetParam(), frames));
        return routines;
    }
    void Start(std::vector<Routine>& routines) {
        for (Routine& r : routines) owner.StartRoutine(std::move(r));
    }
    void RunOut() {
        for (int i = 0; i <= kWaits + 1; ++i) {
            ++frames;
            rt.Step(kFrame);
        }
    }
};

constexpr int kRoom = 200;  // well past what the scheduler keeps by itself

TEST_P(SchedulerRoomTest, RoutinesUpToTheRoomStartWaitAndEndWithoutTheHeap) {
    rt.scheduler().Reserve(kRoom);
    std::vector<Routine> routines = Make(kRoom);
    rt.Step(kFrame);  // a first frame of the empty world

    const uint64_t before = og::bench::AllocationCount();
    Start(routines);
    RunOut();
    const uint64_t news = og::bench::AllocationCount() - before;

    EXPECT_EQ(news, 0u);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_P(SchedulerRoomTest, APeakPastTheRoomTakesItsRoomByTheFirstFrameAfterItStarts) {
    rt.scheduler().Reserve(kRoom / 4);
    std::vector<Routine> routines = Make(kRoom);
    rt.Step(kFrame);
    Start(routines);  // grows here
    ++frames;
    rt.Step(kFrame);  // and here, the lists walked while routines may start

    const uint64_t before = og::bench::AllocationCount();
    RunOut();
    const uint64_t news = og::bench::AllocationCount() - before;

    EXPECT_EQ(news, 0u);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryWait, SchedulerRoomTest,
                         ::testing::Values(Wait::NextFrame, Wait::Scaled, Wait::Unscaled, Wait::EndOfFrame,
                                           Wait::Predicate));

}  // namespace

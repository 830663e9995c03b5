// Which routines a component runs: stopping one of them, in any place of the order they
// started, leaves the others running, and StopAllRoutines ends them in the order they
// started, all of them and no routine of another component.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineId;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct LogOnEnd {
    HookLog& log;
    std::string name;
    std::function<void()> then;
    ~LogOnEnd() {
        log.push_back(name);
        if (then) then();
    }
};

std::string Named(char owner, int i) {
    std::string name(1, owner);
    name += std::to_string(i);
    return name;
}

Routine WaitForever(HookLog& log, std::string name, std::function<void()> then = {}) {
    LogOnEnd end{log, std::move(name), std::move(then)};
    for (;;) co_await NextFrame{};
}

struct Owner : engine::Component {};

class RoutineOwnersTest : public RuntimeTest {
protected:
    Owner& a = rt.CreateObject("a").AddComponent<Owner>();
    Owner& b = rt.CreateObject("b").AddComponent<Owner>();
    HookLog& ended = log;  // the base's log outlives the runtime, whose shutdown ends the routines

    // Four routines of `a`, with one of `b` started between each.
    std::vector<RoutineId> StartInterleaved() {
        std::vector<RoutineId> ids;
        for (int i = 0; i < 4; ++i) {
            ids.push_back(a.StartRoutine(WaitForever(ended, Named('a', i))));
            b.StartRoutine(WaitForever(ended, Named('b', i)));
        }
        return ids;
    }
};

TEST_F(RoutineOwnersTest, StoppingOneAnywhereInTheOrderLeavesTheOthersThenStopAllEndsTheRestInOrder) {
    struct Case {
        std::vector<int> stopFirst;
        std::vector<std::string> endedByStopAll;
    };
    const Case cases[] = {
        {{}, {"a0", "a1", "a2", "a3"}}, {{0}, {"a1", "a2", "a3"}}, {{3}, {"a0", "a1", "a2"}}, {{1, 2}, {"a0", "a3"}},
        {{0, 3}, {"a1", "a2"}},         {{2, 0, 3}, {"a1"}},       {{0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<RoutineId> ids = StartInterleaved();
        std::vector<std::string> expectStopped;
        for (int i : c.stopFirst) {
            a.StopRoutine(ids[static_cast<size_t>(i)]);
            expectStopped.push_back(Named('a', i));
        }
        EXPECT_THAT(ended, ElementsAreArray(expectStopped));
        Steps(1);  // the ones left still run
        ended.clear();
        a.StopAllRoutines();
        EXPECT_THAT(ended, ElementsAreArray(c.endedByStopAll));
        for (RoutineId id : ids) EXPECT_FALSE(rt.scheduler().IsRunning(id));
        EXPECT_EQ(rt.scheduler().RunningCount(), 4u) << "b's routines run on";
        ended.clear();
        b.StopAllRoutines();
        ended.clear();
    }
}

TEST_F(RoutineOwnersTest, ARoutineStartedWhileStopAllEndsOthersRunsOn) {
    RoutineId late;
    a.StartRoutine(WaitForever(ended, "first", [&] { late = a.StartRoutine(WaitForever(ended, "late")); }));
    a.StartRoutine(WaitForever(ended, "second"));
    a.StopAllRoutines();
    EXPECT_THAT(ended, ElementsAre("first", "second"));
    EXPECT_TRUE(rt.scheduler().IsRunning(late));
    ended.clear();
    a.StopAllRoutines();
    EXPECT_THAT(ended, ElementsAre("late"));
}

TEST_F(RoutineOwnersTest, AnotherComponentsIdStopsNothing) {
    const std::vector<RoutineId> ids = StartInterleaved();
    b.StopRoutine(ids[1]);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(rt.scheduler().IsRunning(ids[1]));
}

}  // namespace
}  // namespace enginetest

// Routines: where each wait resumes, sub-routines, errors, stopping and frame clean-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/core/Log.h"

namespace enginetest {
namespace {

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineId;
using engine::SceneObject;
using engine::WaitSeconds;
using engine::WaitSecondsRealtime;
using engine::WaitUntil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs the frame number at every step, waiting `frames` single frames.
Routine CountFrames(HookLog& log, int frames) {
    // With `frames` = 2 and a start at frame 0 this logs r0, r1 and r.end2. With 0 it never
    // suspends and logs only the end line.
    for (int i = 0; i < frames; ++i) {
        log.push_back("r" + std::to_string(engine::Time::frameCount()));
        co_await NextFrame{};
    }
    log.push_back("r.end" + std::to_string(engine::Time::frameCount()));
}

// Holds a counter for as long as its frame exists, waiting forever.
Routine Hold(int& liveCount) {
    // The loop below has no exit, so the count can fall again only when the frame is destroyed
    // from outside.
    LiveCounter guard(liveCount);
    for (;;) co_await NextFrame{};
}

// `wait` is taken by value and so lives in this routine's frame: destroying the outer frame
// destroys the routine it waits for too. Nesting calls builds a chain, as in Tagged(log, "outer",
// Tagged(log, "inner", ...)).
Routine Tagged(HookLog& log, std::string tag, Routine wait) {
    log.push_back(tag + ".begin");
    co_await wait;
    log.push_back(tag + ".end");
}

class RoutineTest : public RuntimeTest {
protected:
    // Adding the recorder already logs its first hooks, so the log is cleared to let each test
    // compare from an empty one. Frame hooks are on, which lets tests see where in a frame a
    // routine resumes.
    RoutineTest() : owner(AddRecorder(rt.CreateObject("owner"), "Owner", true)) { log.clear(); }

    // The frame in which `routine` first logged "done".
    int FrameOfDone() const {
        // rfind with position 0 matches only at the start of the line, and substr(5) skips
        // "done@", so "done@16" gives 16. The result is -1 while no wait has ended.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind("done@", 0) == 0) return std::stoi(log[i].substr(5));
        return -1;
    }
    // Works for every awaitable the tests use. The wait is kept by value in the frame, since the
    // caller's temporary is gone by the time the routine resumes.
    template <class Wait>
    Routine LogDoneAfter(Wait wait) {
        co_await wait;
        log.push_back("done@" + std::to_string(engine::Time::frameCount()));
    }

    Recorder& owner;
};

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWait) {
    const RoutineId id = owner.StartRoutine(CountFrames(log, 2));
    EXPECT_TRUE(id.valid());
    EXPECT_THAT(log, ElementsAre("r0"));
    EXPECT_TRUE(rt.scheduler().IsRunning(id));
    Steps(2, 0.001f);
    // Frame 1 gives Start, Update, r1, LateUpdate: a NextFrame wait resumes after the Update hooks
    // and before the LateUpdate hooks. Code that moves the resume point in Runtime::Step breaks
    // this order.
    EXPECT_THAT(log, ElementsAre("r0", "Owner.Start", "Owner.Update", "r1", "Owner.LateUpdate", "Owner.Update",
                                 "r.end2", "Owner.LateUpdate"));
    EXPECT_FALSE(rt.scheduler().IsRunning(id));
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsEndsInsideStartRoutine) {
    int live = 0;
    // The lambda takes its state as parameters, not captures. Parameters are stored in the
    // coroutine frame, while captures stay in the closure object, which dies at the end of this
    // statement; a routine that resumed later would read freed memory.
    const RoutineId id = owner.StartRoutine([](int& count) -> Routine {
        LiveCounter guard(count);
        co_return;
    }(live));
    EXPECT_FALSE(rt.scheduler().IsRunning(id));
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, NextFrameWaitMadeDuringUpdateResumesOnTheFollowingFrame) {
    // The routine starts inside Update of frame 1, ahead of that same frame's resume point. Its
    // fresh wait must be passed over there, so r2 appears in frame 2 and not right after r1.
    owner.on["Update"] = [&] {
        if (engine::Time::frameCount() == 1) owner.StartRoutine(CountFrames(log, 2));
    };
    Steps(3, 0.001f);
    EXPECT_THAT(log, ElementsAre("Owner.Start", "Owner.Update", "r1", "Owner.LateUpdate", "Owner.Update", "r2",
                                 "Owner.LateUpdate", "Owner.Update", "r.end3", "Owner.LateUpdate"));
}

TEST_F(RoutineTest, NextFrameWaitMadeWhenATimerResumesWaitsAFullFrame) {
    owner.StartRoutine([](HookLog& l) -> Routine {
        // Frames last 0.0625 s, so 0.1 s has not passed after frame 1 (0.0625) but has after frame
        // 2 (0.125). The NextFrame wait made there must not be served in frame 2 as well,
        // whichever kind of wait is handled first.
        co_await WaitSeconds{0.1f};
        l.push_back("timer@" + std::to_string(engine::Time::frameCount()));
        co_await NextFrame{};
        l.push_back("next@" + std::to_string(engine::Time::frameCount()));
    }(log));
    Steps(4);
    // Drops the recorder's own hook lines, leaving only what the routine wrote.
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    EXPECT_THAT(log, ElementsAre("timer@2", "next@3"));
}

// Scaled time per frame is timeScale / 16 s: scale 2 reaches one second after 8 frames, 0.5 after
// 32. Scale 0 never gets there, which FrameOfDone reports as -1.
struct TimedCase {
    float timeScale;
    int expectedFrame;  // frames of 1/16 s until a one-second wait ends
};

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(ScaledWaitTest, WaitSecondsFollowsTheTimeScale) {
    rt.time().timeScale = GetParam().timeScale;
    owner.StartRoutine(LogDoneAfter(WaitSeconds{1.0f}));
    // Forty frames are enough for the slowest finite case, which needs 32.
    Steps(40);
    EXPECT_EQ(FrameOfDone(), GetParam().expectedFrame);
}

TEST_P(ScaledWaitTest, WaitSecondsRealtimeIgnoresTheTimeScale) {
    rt.time().timeScale = GetParam().timeScale;
    owner.StartRoutine(LogDoneAfter(WaitSecondsRealtime{1.0f}));
    Steps(40);
    // 16 * 0.0625 is exactly 1 in binary, so no rounding can push the end to frame 17. The scale 0
    // case must end here too.
    EXPECT_EQ(FrameOfDone(), 16);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWaitTest,
                         ::testing::Values(TimedCase{1.0f, 16}, TimedCase{2.0f, 8}, TimedCase{0.5f, 32},
                                           TimedCase{0.0f, -1}));

TEST_F(RoutineTest, AZeroWaitResumesOnTheNextFrame) {
    owner.StartRoutine(LogDoneAfter(WaitSeconds{0.0f}));
    // Even a zero wait suspends: nothing is logged before the first step.
    EXPECT_EQ(FrameOfDone(), -1);
    Steps(1);
    EXPECT_EQ(FrameOfDone(), 1);
}

TEST_F(RoutineTest, AWaitTooShortToMoveTheClockStillLastsAFrame) {
    // Moves the clock off zero first. At zero, 1e-30 would still be a later time, but added to
    // 0.0625 it is lost in rounding, so the wait is due at the very moment it is made.
    Steps(1);
    owner.StartRoutine([](HookLog& l) -> Routine {
        uint64_t lastFrame = 0;
        int resumesThisFrame = 0;
        // `i` advances only when a new frame is seen, so repeated resumes within one frame don't
        // count as progress.
        for (int i = 0; i < 3;) {
            co_await WaitSeconds{1e-30f};
            const uint64_t frame = engine::Time::frameCount();
            resumesThisFrame = frame == lastFrame ? resumesThisFrame + 1 : 0;
            // A scheduler that kept resuming the routine in the same frame would loop here without
            // end. Giving up after more than ten repeats turns that hang into a failed comparison.
            if (resumesThisFrame > 10) {
                l.push_back("runaway");
                co_return;
            }
            if (frame != lastFrame) {
                l.push_back("tick@" + std::to_string(frame));
                ++i;
            }
            lastFrame = frame;
        }
    }(log));
    Steps(4);
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    EXPECT_THAT(log, ElementsAre("tick@2", "tick@3", "tick@4"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheRenderHookAndBeforeDestruction) {
    SceneObject& doomed = rt.CreateObject("doomed");
    AddRecorder(doomed, "Doomed");
    rt.SetRenderHook([&] { log.push_back("render"); });
    // Removes the hooks logged while the second recorder was added.
    log.clear();
    owner.on["Update"] = [&] {
        // The hook runs every frame, but the destruction and the routine must be set up just once.
        if (engine::Time::frameCount() != 1) return;
        rt.Destroy(doomed);
        owner.StartRoutine([](HookLog& l) -> Routine {
            co_await EndOfFrame{};
            l.push_back("eof" + std::to_string(engine::Time::frameCount()));
            // This wait is made while end-of-frame waits are being resumed, and it has to last
            // until frame 2, giving eof2 and not a second eof1.
            co_await EndOfFrame{};
            l.push_back("eof" + std::to_string(engine::Time::frameCount()));
        }(log));
    };
    Steps(2, 0.001f);
    // Destroy was called in Update of frame 1, yet OnDisable and OnDestroy come only after eof1:
    // an end-of-frame routine can still use an object destroyed earlier in that frame.
    EXPECT_EQ(log,
              (HookLog{"Owner.Start", "Doomed.Start", "Owner.Update", "Owner.LateUpdate", "render", "eof1",
                       "Doomed.OnDisable", "Doomed.OnDestroy", "Owner.Update", "Owner.LateUpdate", "render", "eof2"}));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
    int counter = 0;
    owner.StartRoutine(LogDoneAfter(WaitUntil{[&counter] { return counter >= 3; }}));
    for (int frame = 1; frame <= 5; ++frame) {
        // Set before the step, so the predicate sees the value 3 during frame 3.
        counter = frame;
        rt.Step(0.001f);
    }
    EXPECT_EQ(FrameOfDone(), 3);
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotWait) {
    owner.StartRoutine(LogDoneAfter(WaitUntil{[] { return true; }}));
    // The predicate is tested at the co_await itself, so the routine finishes inside StartRoutine,
    // at frame 0.
    EXPECT_EQ(FrameOfDone(), 0);
}

TEST_F(RoutineTest, AwaitingASubRoutineContinuesRightAfterItEnds) {
    owner.StartRoutine(Tagged(log, "outer", Tagged(log, "inner", CountFrames(log, 2))));
    // The inner routines are created first, as arguments, yet outer.begin is logged first:
    // creating a Routine runs none of its body. The body begins when it is started or awaited.
    EXPECT_THAT(log, ElementsAre("outer.begin", "inner.begin", "r0"));
    log.clear();
    Steps(2, 0.001f);
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    // Both parents finish within frame 2, the frame in which the innermost routine ends; returning
    // through a level of nesting costs no extra frame.
    EXPECT_THAT(log, ElementsAre("r1", "r.end2", "inner.end", "outer.end"));
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ASubRoutineThatNeverWaitsContinuesTheParentAtOnce) {
    owner.StartRoutine(Tagged(log, "outer", CountFrames(log, 0)));
    EXPECT_THAT(log, ElementsAre("outer.begin", "r.end0", "outer.end"));
}

Routine Throws(HookLog& log) {
    // Waits first, so the exception is thrown while the scheduler resumes the routine and not
    // inside StartRoutine.
    co_await NextFrame{};
    log.push_back("throwing");
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAsAnErrorAndEndsTheRoutine) {
    engine::LogCapture capture;
    const RoutineId id = owner.StartRoutine(Throws(log));
    Steps(3, 0.001f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Routine failed: boom"));
    // Three frames run but the error appears once, because the failed routine is not resumed
    // again. The component itself stays enabled.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_FALSE(rt.scheduler().IsRunning(id));
    EXPECT_EQ(std::count(log.begin(), log.end(), "throwing"), 1);
    EXPECT_TRUE(owner.isActiveAndEnabled());
}

TEST_F(RoutineTest, ASubRoutineExceptionReachesTheParentWhichMayCatchIt) {
    engine::LogCapture capture;
    owner.StartRoutine([](HookLog& l) -> Routine {
        try {
            co_await Throws(l);
        } catch (const std::runtime_error& e) {
            l.push_back(std::string("caught ") + e.what());
        }
        // Sits after the handler because C++ forbids co_await inside a catch block.
        co_await NextFrame{};
        l.push_back("parent goes on");
    }(log));
    Steps(3, 0.001f);
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    EXPECT_THAT(log, ElementsAre("throwing", "caught boom", "parent goes on"));
    // A caught exception counts as handled and must leave nothing in the engine log.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(RoutineTest, AnUncaughtSubRoutineExceptionEndsTheParentAndIsLoggedOnce) {
    engine::LogCapture capture;
    owner.StartRoutine(Tagged(log, "outer", Throws(log)));
    Steps(2, 0.001f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer.end"), 0);
    // The exception passes through two routines, but only the outermost one, which nobody awaits,
    // reports it.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Routine failed: boom"));
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsItAndDestroysItsFrame) {
    int live = 0;
    const RoutineId id = owner.StartRoutine(Hold(live));
    EXPECT_EQ(live, 1);
    Steps(2);
    owner.StopRoutine(id);
    // Checked before any further step: a suspended routine's frame is destroyed inside
    // StopRoutine, not later.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(rt.scheduler().IsRunning(id));
    owner.StopRoutine(id);  // a second stop is harmless
    // A default id names no routine and is ignored.
    owner.StopRoutine({});
    Steps(2);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineDestroysTheFramesOfSubRoutinesToo) {
    int live = 0;
    const RoutineId id = owner.StartRoutine([](int& count) -> Routine {
        LiveCounter guard(count);
        co_await [](int& c) -> Routine {
            LiveCounter inner(c);
            co_await [](int& c2) -> Routine {
                LiveCounter innermost(c2);
                for (;;) co_await NextFrame{};
            }(c);
        }(count);
    }(live));
    Steps(1);
    // One counter per nesting level. Only the outermost routine has an id, so stopping it must
    // reach the two it waits on.
    EXPECT_EQ(live, 3);
    owner.StopRoutine(id);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AStaleIdDoesNotStopTheRoutineThatReusedItsSlot) {
    int live = 0;
    const RoutineId first = owner.StartRoutine(Hold(live));
    owner.StopRoutine(first);
    const RoutineId second = owner.StartRoutine(Hold(live));
    // Without the same slot the test would prove nothing: the old id must be turned down because
    // of what it holds besides the slot.
    ASSERT_EQ(second.slot, first.slot) << "the freed slot is expected to be reused";
    owner.StopRoutine(first);
    EXPECT_TRUE(rt.scheduler().IsRunning(second));
    EXPECT_EQ(live, 1);
    // The frame's guard keeps a pointer to `live`. If the routine were left for the runtime's
    // shutdown, after this function has returned, the guard would decrement a dead local.
    owner.StopRoutine(second);  // before `live` goes out of scope
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AComponentCannotStopAnotherComponentsRoutine) {
    int live = 0;
    const RoutineId id = owner.StartRoutine(Hold(live));
    Recorder& other = AddRecorder(rt.CreateObject("other"), "Other");
    other.StopRoutine(id);
    other.StopAllRoutines();
    EXPECT_TRUE(rt.scheduler().IsRunning(id));
    owner.StopRoutine(id);  // before `live` goes out of scope
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWaitAndDestroysTheFrame) {
    int live = 0;
    // Passed by reference because the id is known only once StartRoutine returns. The routine
    // reads it after its first wait, when the assignment has been made; a copy would hold the
    // empty id.
    RoutineId self;
    self = owner.StartRoutine([](Recorder& o, RoutineId& id, HookLog& l, int& count) -> Routine {
        LiveCounter guard(count);
        co_await NextFrame{};
        // The frame can't be destroyed while its own code is running, so the stop takes effect at
        // the next co_await: the line after it still runs, "never" does not.
        o.StopRoutine(id);
        l.push_back("after stop");
        co_await NextFrame{};
        l.push_back("never");
    }(owner, self, log, live));
    Steps(3, 0.001f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after stop"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerFromInsideTheRoutineStopsIt) {
    int live = 0;
    owner.StartRoutine([](SceneObject& o, HookLog& l, int& count) -> Routine {
        LiveCounter guard(count);
        co_await NextFrame{};
        o.SetActive(false);
        l.push_back("deactivated");
        co_await NextFrame{};
        l.push_back("never");
    }(owner.gameObject(), log, live));
    Steps(2, 0.001f);
    // Activating the owner again must not revive the stopped routine.
    owner.gameObject().SetActive(true);
    Steps(2, 0.001f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "deactivated"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(live, 0);
}

enum class Stopper { Deactivate, DeactivateParent, Disable, Destroy, DestroyParent };

// Runs the same checks for each way an owner can go, directly or through its parent.
class OwnerStopTest : public RoutineTest, public ::testing::WithParamInterface<Stopper> {};

TEST_P(OwnerStopTest, RoutinesStopAndTheirFramesAreDestroyedWhenTheOwnerGoes) {
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& object = rt.CreateObject("child", &parent.transform());
    Recorder& r = AddRecorder(object, "R");
    int live = 0;
    const RoutineId hold = r.StartRoutine(Hold(live));
    const RoutineId timed = r.StartRoutine(LogDoneAfter(WaitSeconds{0.2f}));
    const RoutineId waiting = r.StartRoutine(LogDoneAfter(WaitUntil{[] { return false; }}));
    // Its id isn't kept because its outcome depends on the way of stopping; the log tells that
    // below.
    r.StartRoutine(LogDoneAfter(EndOfFrame{}));
    EXPECT_EQ(live, 1);
    switch (GetParam()) {
        case Stopper::Deactivate:
            object.SetActive(false);
            break;
        case Stopper::DeactivateParent:
            parent.SetActive(false);
            break;
        case Stopper::Disable:
            r.SetEnabled(false);
            break;
        case Stopper::Destroy:
            rt.Destroy(object);
            break;
        case Stopper::DestroyParent:
            rt.Destroy(parent);
            break;
    }
    Steps(1);  // destruction happens at the end of this frame
    EXPECT_EQ(live, 0);
    for (const RoutineId id : {hold, timed, waiting}) EXPECT_FALSE(rt.scheduler().IsRunning(id));
    // Brings the owner back where that is possible, to show that its old routines stay stopped.
    if (GetParam() == Stopper::Deactivate) object.SetActive(true);
    if (GetParam() == Stopper::Disable) r.SetEnabled(true);
    // Ten frames are 0.625 s, well past the 0.2 s wait, so a timed routine that had survived would
    // have logged by now.
    Steps(10);
    // Disabling or deactivating stops routines at once, before frame 1, so nothing is logged.
    // Destruction waits until after the end-of-frame waits of frame 1, so that one routine still
    // logs done@1.
    const bool destroyed = GetParam() == Stopper::Destroy || GetParam() == Stopper::DestroyParent;
    // When destroyed, the end-of-frame wait of the frame of Destroy still runs.
    EXPECT_EQ(FrameOfDone(), destroyed ? 1 : -1);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnerStopTest,
                         ::testing::Values(Stopper::Deactivate, Stopper::DeactivateParent, Stopper::Disable,
                                           Stopper::Destroy, Stopper::DestroyParent));

TEST_F(RoutineTest, StartRoutineOnAComponentThatIsNotLiveIsRefusedWithAWarning) {
    SceneObject& object = rt.CreateObject("Sleeper");
    Recorder& r = AddRecorder(object, "R");
    object.SetActive(false);
    int live = 0;
    engine::LogCapture capture;
    // The unnamed LiveCounter parameter lives in the frame even though the body never runs, so
    // `live` shows whether a refused routine's frame was freed. A guard inside the body would
    // never have been built.
    const RoutineId id = r.StartRoutine([](HookLog& l, LiveCounter) -> Routine {
        l.push_back("ran");
        co_return;
    }(log, LiveCounter(live)));
    EXPECT_FALSE(id.valid());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Routine couldn't be started because Sleeper is not active"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "ran"), 0);
    EXPECT_EQ(live, 0) << "the refused routine's frame is destroyed";

    object.SetActive(true);
    // The object is active again but the component is not, and that alone is enough for a refusal.
    r.SetEnabled(false);
    capture.Clear();
    EXPECT_FALSE(r.StartRoutine(Hold(live)).valid());
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, RoutinesStartedInsideARoutineRunAtOnceAndIndependently) {
    owner.StartRoutine([](Recorder& o, HookLog& l) -> Routine {
        co_await NextFrame{};
        // Many starts at once make the scheduler grow while this routine is running.
        for (int i = 0; i < 100; ++i) o.StartRoutine(CountFrames(l, 1));
        l.push_back("spawned");
        // The parent's own entry must survive the growth caused by the hundred starts, or it could
        // not resume in frame 2.
        co_await NextFrame{};
        l.push_back("parent end");
    }(owner, log));
    Steps(3, 0.001f);
    // Each child logs r1 straight away inside the loop in frame 1, then ends in frame 2.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r1"), 100);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.end2"), 100);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent end"), 1);
    EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

// ---- delayed calls ----

TEST_F(RoutineTest, InvokeFiresOnceAfterTheDelay) {
    owner.Invoke("ping", 0.25f, [&] { log.push_back("ping@" + std::to_string(engine::Time::frameCount())); });
    EXPECT_TRUE(owner.IsInvoking("ping"));
    EXPECT_FALSE(owner.IsInvoking("pong"));
    Steps(10);
    // 0.25 s is four frames of 0.0625 s.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping@4"), 1);
    // Matches "ping" at any frame, so a repeat in the six frames left would be caught.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("ping", 0) == 0; }), 1);
    EXPECT_FALSE(owner.IsInvoking("ping"));
}

TEST_F(RoutineTest, InvokeUsesScaledTime) {
    rt.time().timeScale = 0.0f;
    owner.Invoke("ping", 0.1f, [&] { log.push_back("ping"); });
    Steps(20);
    EXPECT_TRUE(owner.IsInvoking("ping"));
    rt.time().timeScale = 1.0f;
    // Two frames give 0.125 s, past the 0.1 s delay. The call stayed pending through the twenty
    // frames in which scaled time stood still.
    Steps(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ping"), 1);
}

TEST_F(RoutineTest, CancelInvokeByNameLeavesTheOthers) {
    owner.Invoke("a", 0.1f, [&] { log.push_back("a"); });
    owner.Invoke("b", 0.1f, [&] { log.push_back("b"); });
    // A second call under the same name, with a later delay: cancelling "a" has to remove both.
    // Five frames are 0.3125 s, so either would have fired if left.
    owner.Invoke("a", 0.2f, [&] { log.push_back("a2"); });
    owner.CancelInvoke("a");
    EXPECT_FALSE(owner.IsInvoking("a"));
    EXPECT_TRUE(owner.IsInvoking("b"));
    Steps(5);
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    EXPECT_THAT(log, ElementsAre("b"));
}

TEST_F(RoutineTest, CancelInvokeWithoutANameCancelsOnlyThisComponentsCalls) {
    Recorder& other = AddRecorder(rt.CreateObject("other"), "Other");
    owner.Invoke("a", 0.1f, [&] { log.push_back("a"); });
    owner.Invoke("b", 0.1f, [&] { log.push_back("b"); });
    other.Invoke("a", 0.1f, [&] { log.push_back("other a"); });
    owner.CancelInvoke();
    Steps(5);
    // Filters on the dot because two recorders log hooks here, as in "Other.Start"; the lines
    // written by the calls have none.
    std::erase_if(log, [](const std::string& s) { return s.find(".") != std::string::npos; });
    EXPECT_THAT(log, ElementsAre("other a"));
}

TEST_F(RoutineTest, AnInvokeOnADestroyedComponentNeverFires) {
    Recorder& doomed = AddRecorder(rt.CreateObject("doomed"), "Doomed");
    doomed.Invoke("late", 0.5f, [&] { log.push_back("late"); });
    // The component goes at the end of frame 1, while the call would be due in frame 8.
    rt.Destroy(doomed.gameObject());
    Steps(20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);
}

TEST_F(RoutineTest, AnInvokedCallMayInvokeAgain) {
    // A named std::function, since a lambda can't refer to itself through `auto`. It is captured
    // by reference and must outlive the steps below.
    std::function<void()> tick = [&] {
        log.push_back("tick@" + std::to_string(engine::Time::frameCount()));
        if (engine::Time::frameCount() < 8) owner.Invoke("tick", 0.125f, tick);
    };
    owner.Invoke("tick", 0.125f, tick);
    Steps(12);
    std::erase_if(log, [](const std::string& s) { return s.rfind("Owner.", 0) == 0; });
    // 0.125 s is two frames, and each call sets up the next under the same name while it is itself
    // running. At frame 8 the condition fails, so the chain ends though four more frames follow.
    EXPECT_THAT(log, ElementsAre("tick@2", "tick@4", "tick@6", "tick@8"));
}

}  // namespace
}  // namespace enginetest

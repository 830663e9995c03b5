// The order of one frame, the fixed-step count and object look-ups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Recorder.h"

namespace enginetest {
namespace {

using engine::Routine;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

// These tests drive a runtime by hand, one Step per frame, and check what ran and in what order.
// Components, fixed-step hooks, routines and the render hook append to the fixture's shared log,
// or count their own calls, and each test compares the result with an exact expectation. Tests
// usually clear the log after set-up so that creation and first-frame entries do not mix with the
// frame under test. The last tests leave the frame loop and check which objects and components the
// look-ups return.
class LoggingPhysics : public engine::FixedStepHook {
public:
    explicit LoggingPhysics(HookLog& log) : _log(log) {}
    void FixedStep(float dt) override {
        _log.push_back("physics");
        steps.push_back(dt);
    }
    std::vector<float> steps;

private:
    HookLog& _log;
};

using FrameTest = RuntimeTest;

// The expected log has three parts: five pairs of fixed-step entries and one Update (indices 0 to
// 10), four resumed waits in unspecified order (11 to 14), then the fixed tail from LateUpdate to
// the deferred destruction (15 to 19).
TEST_F(FrameTest, OneFrameRunsEveryPhaseInOrder) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& a = AddRecorder(object, "A", true);
    SceneObject& doomed = rt.CreateObject("doomed");
    AddRecorder(doomed, "Doomed");
    LoggingPhysics physics(log);
    rt.AddFixedStepHook(physics);
    rt.SetRenderHook([&] { log.push_back("render"); });
    rt.Step(0.001f);  // past Start, and no fixed step yet
    log.clear();

    // The flag turns true only inside this frame's Update, so "until" can appear in this frame
    // only if the condition is polled after Update.
    bool updated = false;
    a.on["Update"] = [&] { updated = true; };
    // The lambdas capture nothing and take the log as a parameter. A coroutine keeps its
    // parameters in its own frame, while captures would live in the temporary closure, which is
    // gone before the routine resumes.
    a.StartRoutine([](HookLog& l) -> Routine {
        co_await engine::NextFrame{};
        l.push_back("next");
    }(log));
    a.StartRoutine([](HookLog& l) -> Routine {
        co_await engine::WaitSeconds{0.05f};
        l.push_back("timer");
    }(log));
    a.StartRoutine([](HookLog& l, bool& flag) -> Routine {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        l.push_back("until");
    }(log, updated));
    a.StartRoutine([](HookLog& l) -> Routine {
        co_await engine::EndOfFrame{};
        l.push_back("eof");
    }(log));
    // Like the timer routine, the delay of 0.05 s is shorter than the coming 0.1 s frame, so both
    // fall due within it.
    a.Invoke("call", 0.05f, [&] { log.push_back("invoke"); });
    // Destruction is deferred: the doomed object's OnDisable and OnDestroy are expected as the
    // last entries of the frame, after the end-of-frame routine.
    rt.Destroy(doomed);

    rt.Step(0.1f);  // five fixed steps
    std::vector<std::string> expectedStart;
    for (int i = 0; i < 5; ++i) {
        expectedStart.push_back("A.FixedUpdate");
        expectedStart.push_back("physics");
    }
    expectedStart.push_back("A.Update");
    // This must stop the test when it fails, because the iterator offsets below need all 11 + 4 +
    // 5 = 20 entries.
    ASSERT_EQ(log.size(), expectedStart.size() + 4 + 5);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 11), expectedStart);
    // The order among the four resumed waits is left open; only their place between Update and
    // LateUpdate is pinned.
    EXPECT_THAT(std::vector<std::string>(log.begin() + 11, log.begin() + 15),
                UnorderedElementsAre("next", "timer", "until", "invoke"));
    EXPECT_THAT(std::vector<std::string>(log.begin() + 15, log.end()),
                ElementsAre("A.LateUpdate", "render", "eof", "Doomed.OnDisable", "Doomed.OnDestroy"));
    EXPECT_THAT(physics.steps, ElementsAre(0.02f, 0.02f, 0.02f, 0.02f, 0.02f));
}

// One row of the table: the same dt is passed to each frame, and the length of stepsPerFrame is
// also the number of frames run.
struct FixedCase {
    float dt;
    std::vector<int> stepsPerFrame;
};

class FixedStepTest : public RuntimeTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, RunsAsManyFixedStepsAsTheElapsedTimeAsks) {
    Recorder& r = AddRecorder(rt.CreateObject("o"), "R");
    int steps = 0;
    r.on["FixedUpdate"] = [&] { ++steps; };
    std::vector<int> perFrame;
    for (size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
        // The count restarts for each frame, so a step that moves to a neighbouring frame is
        // noticed even when the total stays right.
        steps = 0;
        rt.Step(GetParam().dt);
        perFrame.push_back(steps);
    }
    EXPECT_THAT(perFrame, ElementsAreArray(GetParam().stepsPerFrame));
}

// Time left over from a frame carries into the next one. With 0.05 s frames and 0.02 s steps,
// frame one runs 2 steps and keeps 0.01 s, so frame two has 0.06 s and runs 3. With 1/60 s frames
// the first has too little for a step, and the seventh again, because the sixth used up exactly
// 0.1 s.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f / 60.0f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
                                           FixedCase{0.1f, {5, 5, 5}}, FixedCase{0.02f, {1, 1, 1, 1}},
                                           FixedCase{0.01f, {0, 1, 0, 1, 0, 1}}, FixedCase{0.05f, {2, 3, 2, 3}},
                                           FixedCase{0.0f, {0, 0}}));

// Sixty frames add up to one second, which is 50 steps of 0.02 s; rounding in the sum must not
// lose the last one.
TEST_F(FrameTest, SixtyFramesOfASixtiethRunFiftyFixedSteps) {
    LoggingPhysics physics(log);
    rt.AddFixedStepHook(physics);
    Steps(60, 1.0f / 60.0f);
    EXPECT_EQ(physics.steps.size(), 50u);
}

TEST_F(FrameTest, ALongStallIsClampedBeforeItTurnsIntoFixedSteps) {
    LoggingPhysics physics(log);
    rt.AddFixedStepHook(physics);
    // Unclamped, five seconds would ask for 250 steps. Clamped to about 0.333 s, the frame holds
    // 16 whole steps, as 0.333 / 0.02 is 16.65.
    rt.Step(5.0f);
    EXPECT_EQ(physics.steps.size(), 16u);  // 0.333 s of scaled time
    EXPECT_FLOAT_EQ(rt.time().deltaTime, engine::FrameTime::kMaximumDeltaTime);
}

TEST_F(FrameTest, FixedStepsFollowTheTimeScale) {
    LoggingPhysics physics(log);
    rt.AddFixedStepHook(physics);
    rt.time().timeScale = 0.0f;
    // A whole second passes at scale zero and must leave nothing behind, or the count further down
    // would exceed five.
    Steps(10, 0.1f);
    EXPECT_TRUE(physics.steps.empty());
    rt.time().timeScale = 0.5f;
    // Each frame now gives 0.05 s of scaled time, so the two run 2 + 3 steps.
    Steps(2, 0.1f);
    EXPECT_EQ(physics.steps.size(), 5u);
}

TEST_F(FrameTest, ARemovedFixedStepHookIsNotCalledAgain) {
    LoggingPhysics physics(log);
    rt.AddFixedStepHook(physics);
    rt.Step(0.02f);
    rt.RemoveFixedStepHook(physics);
    // This frame would bring five more calls if the hook were still registered.
    rt.Step(0.1f);
    EXPECT_EQ(physics.steps.size(), 1u);
}

TEST_F(FrameTest, AComponentAddedDuringUpdateGetsItsFirstUpdateNextFrame) {
    Recorder& maker = AddRecorder(rt.CreateObject("maker"), "Maker");
    // The maker is added without the per-frame flag, so its own Update does not show in the log
    // although it runs.
    maker.on["Update"] = [&] {
        // The frame check limits this to one new object; without it the second Update would make
        // another. Awake and OnEnable run at once, inside the maker's Update, while Start, Update
        // and LateUpdate wait for frame two.
        if (engine::Time::frameCount() == 1) AddRecorder(rt.CreateObject("made"), "Made", true);
    };
    // Drops the maker's own Awake and OnEnable, which were logged when it was added.
    log.clear();
    Steps(2, 0.001f);
    EXPECT_THAT(
        log, ElementsAre("Maker.Start", "Made.Awake", "Made.OnEnable", "Made.Start", "Made.Update", "Made.LateUpdate"));
}

TEST_F(FrameTest, AComponentDisabledDuringUpdateIsSkippedForTheRestOfTheFrame) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& first = AddRecorder(object, "First", true);
    Recorder& second = AddRecorder(object, "Second", true);
    // A first frame gets both Start calls out of the way, so the second frame's log holds only the
    // effect of disabling.
    Steps(1, 0.001f);
    log.clear();
    // The first component runs before the second, so the second is disabled while its Update is
    // still to come. OnDisable is logged immediately, and both its Update and LateUpdate drop out.
    first.on["Update"] = [&] { second.SetEnabled(false); };
    Steps(1, 0.001f);
    EXPECT_THAT(log, ElementsAre("First.Update", "Second.OnDisable", "First.LateUpdate"));
}

// Both objects carry a listener but only one is active, so four entries instead of eight show that
// the inactive one is passed over. No Step is needed: notifications are delivered within the call.
TEST_F(FrameTest, FocusAndPauseReachEveryLiveComponent) {
    struct Listener : engine::Component {
        explicit Listener(HookLog& l) : log(l) {}
        HookLog& log;
        void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
        void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    };
    rt.CreateObject("a").AddComponent<Listener>(log);
    SceneObject& off = rt.CreateObject("off");
    off.AddComponent<Listener>(log);
    off.SetActive(false);
    rt.NotifyFocus(false);
    rt.NotifyPause(true);
    rt.NotifyPause(false);
    rt.NotifyFocus(true);
    EXPECT_THAT(log, ElementsAre("blur", "pause", "resume", "focus"));
}

// ---- look-ups ----

// Keeps every per-frame hook as Component's default; only its Start shows.
class StartOnly final : public engine::Component {
public:
    StartOnly(HookLog& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
    void Start() override { _log.push_back(_name + ".Start"); }

private:
    HookLog& _log;
    std::string _name;
};

// The quiet components sit between the recording ones to show that leaving them out of a pass does
// not disturb the order of their neighbours.
TEST_F(FrameTest, ComponentsKeepingDefaultHooksLeaveTheOthersInLiveOrderFrameAfterFrame) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& first = AddRecorder(object, "First", true);
    object.AddComponent<StartOnly>(log, "Quiet");
    AddRecorder(object, "Second", true);
    SceneObject& late = rt.CreateObject("late");
    late.AddComponent<StartOnly>(log, "LateQuiet");
    AddRecorder(late, "Late", true);
    late.SetActive(false);
    // Woken during a fixed step: started in the Update pass, in the order they went live.
    first.on["FixedUpdate"] = [&] { late.SetActive(true); };
    // Starts the components on the active object; the late ones are inactive and keep their Start
    // for later.
    rt.Step(0.001f);
    log.clear();
    // One fixed step runs here. The late object wakes during it, so its OnEnable appears at once,
    // but its FixedUpdate is first expected in the following frame.
    rt.Step(0.02f);
    first.on["FixedUpdate"] = {};
    rt.Step(0.02f);
    EXPECT_THAT(
        log, ElementsAre("First.FixedUpdate", "Late.OnEnable", "Second.FixedUpdate", "First.Update", "Second.Update",
                         "LateQuiet.Start", "Late.Start", "Late.Update", "First.LateUpdate", "Second.LateUpdate",
                         "Late.LateUpdate",
                         // the next frame: the quiet ones are called for nothing
                         "First.FixedUpdate", "Second.FixedUpdate", "Late.FixedUpdate", "First.Update", "Second.Update",
                         "Late.Update", "First.LateUpdate", "Second.LateUpdate", "Late.LateUpdate"));
}

// A recorder whose hooks read its object's pose, so the runtime looks ahead for it.
class PoseReader final : public Recorder {
public:
    // Passes true so that the per-frame hooks are logged, which the order check depends on.
    PoseReader(HookLog& log, std::string name) : Recorder(log, std::move(name), true) { ReadsPoseEachFrame(); }
};

// With a pose reader live the passes run their look-ahead form; without one, the plain form.
// In a crowd longer than the look-ahead, a component disabled by an earlier one's hook
// leaves a hole in the lists during the pass: both forms skip it and call every other hook
// once, in live order.
TEST_F(FrameTest, PoseReadersAmongOthersKeepEveryHookInLiveOrderAndSoDoOthersOnceTheyGo) {
    constexpr int kCrowd = 40;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < kCrowd; ++i) {
        SceneObject& object = rt.CreateObject(std::to_string(i));
        const std::string name = std::to_string(i);
        // Indices 1, 4, 7 up to 37 become pose readers, 13 of the 40, so readers and plain
        // recorders alternate throughout the lists.
        recorders.push_back(i % 3 == 1 ? &object.AddComponent<PoseReader>(log, name)
                                       : &AddRecorder(object, name, true));
    }
    // Holds the indices still enabled, in live order; frameDisabling shrinks it along with the
    // real components.
    std::vector<int> kept;
    for (int i = 0; i < kCrowd; ++i) kept.push_back(i);
    rt.Step(0.001f);

    // One frame in which the first kept component's FixedUpdate disables `victims`.
    const auto frameDisabling = [&](const std::vector<int>& victims) {
        // The first kept component must not be among the victims: it is the one that disables
        // them, and its entries are expected in all three passes.
        Recorder& first = *recorders[static_cast<size_t>(kept.front())];
        first.on["FixedUpdate"] = [&] {
            for (int v : victims) recorders[static_cast<size_t>(v)]->SetEnabled(false);
        };
        // The expected log is built by hand: the first component's FixedUpdate, the victims'
        // OnDisable in the order given, then FixedUpdate for the rest, then full Update and
        // LateUpdate passes.
        std::vector<std::string> want{std::to_string(kept.front()).append(".FixedUpdate")};
        for (int v : victims) want.push_back(std::to_string(v).append(".OnDisable"));
        std::erase_if(kept, [&](int i) { return std::find(victims.begin(), victims.end(), i) != victims.end(); });
        for (size_t k = 1; k < kept.size(); ++k) want.push_back(std::to_string(kept[k]).append(".FixedUpdate"));
        for (const char* hook : {".Update", ".LateUpdate"})
            for (int i : kept) want.push_back(std::to_string(i).append(hook));
        log.clear();
        rt.Step(0.02f);
        // The hook refers to `victims`, which may be a temporary of the caller, so it must be
        // removed before returning.
        first.on["FixedUpdate"] = {};
        return want;
    };
    // Index 19 is a reader (19 % 3 is 1) and 20 is not, so the holes cover both kinds.
    const std::vector<std::string> withReaders = frameDisabling({19, 20});  // a reader and another
    EXPECT_THAT(log, ElementsAreArray(withReaders));

    std::vector<int> readers;
    for (int i : kept)
        if (i % 3 == 1) readers.push_back(i);
    // Called only to disable the twelve readers that remain; the next frame then has none live.
    frameDisabling(readers);
    // Both victims are plain recorders, since no reader is left to disable.
    const std::vector<std::string> withoutReaders = frameDisabling({21, 23});
    EXPECT_THAT(log, ElementsAreArray(withoutReaders));
}

struct Marker : engine::Component {};

// Candidates are created in an order that puts the ones to be skipped first: one on an inactive
// object and one already marked for destruction. The expected one sits on a child, so the search
// is not limited to roots. No frame runs, so the doomed object still exists when it is passed
// over.
TEST_F(FrameTest, FindObjectOfTypeReturnsTheFirstOnAnActiveObjectThatIsNotBeingDestroyed) {
    EXPECT_EQ(rt.FindObjectOfType<Marker>(), nullptr);
    SceneObject& inactive = rt.CreateObject("inactive");
    inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    SceneObject& doomed = rt.CreateObject("doomed");
    doomed.AddComponent<Marker>();
    rt.Destroy(doomed);
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& child = rt.CreateObject("child", &parent.transform());
    Marker& expected = child.AddComponent<Marker>();
    rt.CreateObject("later").AddComponent<Marker>();
    EXPECT_EQ(rt.FindObjectOfType<Marker>(), &expected);
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(FrameTest, FindLooksOnlyAtActiveRootsByExactName) {
    SceneObject& root = rt.CreateObject("Target");
    SceneObject& other = rt.CreateObject("Other");
    rt.CreateObject("Nested", &other.transform());
    SceneObject& hidden = rt.CreateObject("Hidden");
    hidden.SetActive(false);
    EXPECT_EQ(rt.Find("Target"), &root);
    EXPECT_EQ(rt.Find("Nested"), nullptr);
    EXPECT_EQ(rt.Find("Hidden"), nullptr);
    EXPECT_EQ(rt.Find("target"), nullptr);
    // The nested and hidden objects do exist; the null results above come from the look-up's
    // rules.
    EXPECT_EQ(rt.objectCount(), 4u);
}

TEST_F(FrameTest, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    SceneObject& root = rt.CreateObject("root");
    SceneObject& hidden = rt.CreateObject("hidden", &root.transform());
    // This object is active itself but sits under one that will be switched off, which is enough
    // to hide it from the default search.
    Marker& deep = rt.CreateObject("deep", &hidden.transform()).AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &deep);
    Marker& visible = rt.CreateObject("visible", &root.transform()).AddComponent<Marker>();
    std::vector<Marker*> all;
    root.GetComponentsInChildren(all);
    EXPECT_THAT(all, ElementsAre(&visible));
    // Emptied so that the next check does not depend on whether the call appends or replaces.
    all.clear();
    root.GetComponentsInChildren(all, true);
    // The grandchild comes before the root's second child, so the walk goes depth first in child
    // order.
    EXPECT_THAT(all, ElementsAre(&deep, &visible));
}

}  // namespace
}  // namespace enginetest

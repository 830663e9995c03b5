// Awake / OnEnable / Start / OnDisable / OnDestroy order, activation and deferred destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = RuntimeTest;

// These tests script a small object tree, run frames by hand and compare the shared log with the
// exact hook order expected. Recorders append "name.Hook" to that log; passing true to AddRecorder
// also records the per-frame hooks, which otherwise stay out of it. Adding a component to an
// active object logs at once, so many tests clear the log after their setup to leave just the
// calls under test. Hooks placed in a recorder's "on" map run inside the named callback, which
// lets a test change the tree in the middle of a wake, an update or a destruction.
TEST_F(LifecycleTest, AddComponentToActiveObjectWakesAtOnceThenStartsBeforeFirstUpdate) {
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A", true);
    AddRecorder(object, "B", true);
    // Each component finishes its Awake and OnEnable pair before the next one is added, whereas
    // the frame below runs one hook for all components before moving on to the next hook.
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    log.clear();
    rt.Step(0.01f);  // too short for a fixed step
    EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
    log.clear();
    // The two short frames add up to 0.02 s, enough for one fixed step, which runs ahead of
    // Update.
    rt.Step(0.01f);
    EXPECT_THAT(log,
                ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdateToo) {
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A", true);
    log.clear();
    // Long enough for two fixed steps in one frame; Start must precede both, not just the Update
    // that follows them.
    rt.Step(0.04f);
    EXPECT_THAT(log, ElementsAre("A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameDoesNotStartUntilEnabled) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& a = AddRecorder(object, "A", true);
    // The component has already woken when it was added, so what is held back here is Start, not
    // Awake.
    a.SetEnabled(false);
    EXPECT_FALSE(a.isActiveAndEnabled());
    log.clear();
    Steps(3);
    EXPECT_THAT(log, IsEmpty());
    // OnEnable runs inside this call, while Start waits for the next frame.
    a.SetEnabled(true);
    EXPECT_TRUE(a.isActiveAndEnabled());
    Steps(1, 0.001f);  // no fixed step falls in this frame
    EXPECT_THAT(log, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsOnceEvenAfterReenabling) {
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A");
    Steps(1);
    // Start has run in the frame before, so turning the object off and on must bring OnDisable and
    // OnEnable but no second Start.
    object.SetActive(false);
    object.SetActive(true);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"));
}

TEST_F(LifecycleTest, BuildScopeWakesComponentsWhenTheOutermostBuildEndsAfterSettingsWereAssigned) {
    // Declared outside the build so that what Awake saw can be checked after the scope has closed.
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    {
        // While the scope lives, added components stay asleep; its destructor wakes them. That gap
        // is what allows settings to be assigned after AddRecorder and still be seen by Awake.
        Runtime::BuildScope outer(rt);
        SceneObject& root = rt.CreateObject("root");
        a = &AddRecorder(root, "A");
        a->setting = 7;
        {
            // Nested scopes count as part of the outer one, so closing this one leaves both
            // components asleep. When the outer one closes, the parent's component wakes before
            // the child's.
            Runtime::BuildScope inner(rt);
            SceneObject& child = rt.CreateObject("child", &root.transform());
            b = &AddRecorder(child, "B");
            b->setting = 9;
        }
        EXPECT_THAT(log, IsEmpty()) << "an inner build must not wake anything";
    }
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    EXPECT_EQ(a->settingSeenInAwake, 7);
    EXPECT_EQ(b->settingSeenInAwake, 9);
}

TEST_F(LifecycleTest, ToggleInsideABuildDoesNotWakeEarly) {
    Recorder* a = nullptr;
    {
        Runtime::BuildScope build(rt);
        SceneObject& object = rt.CreateObject("o");
        a = &AddRecorder(object, "A");
        // Inside a build these toggles change flags without running hooks. Both flags end up on,
        // so closing the scope gives a single Awake and OnEnable, with no OnDisable from the
        // passing off states.
        object.SetActive(false);
        object.SetActive(true);
        a->SetEnabled(false);
        a->SetEnabled(true);
        a->setting = 3;
        EXPECT_THAT(log, IsEmpty());
    }
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));
    EXPECT_EQ(a->settingSeenInAwake, 3);
}

TEST_F(LifecycleTest, InstantiateBuildsTheTemplateAtThePoseAndWakesAfterTheBuilder) {
    // The builder's root wakes after the builder returns, so the setting assigned in it reaches
    // Awake and "built" is logged first.
    rt.RegisterTemplate("Prefabs/Thing", [this](Runtime& r) -> SceneObject& {
        SceneObject& root = r.CreateObject("Thing");
        AddRecorder(root, "Thing").setting = 5;
        log.push_back("built");
        return root;
    });
    EXPECT_TRUE(rt.HasTemplate("Prefabs/Thing"));
    SceneObject& parent = rt.CreateObject("parent");
    // The parent is moved off the origin to tell world from local placement: the pose given to
    // Instantiate is in world space, so the object ends at x = 1 and not at 10 + 1 = 11.
    parent.transform().SetPosition({10, 0, 0});
    SceneObject* made = rt.Instantiate("Prefabs/Thing", {1, 2, 3}, engine::Quat::AroundZ(90), &parent.transform());
    ASSERT_NE(made, nullptr);
    EXPECT_THAT(log, ElementsAre("built", "Thing.Awake", "Thing.OnEnable"));
    EXPECT_EQ(made->GetComponent<Recorder>()->settingSeenInAwake, 5);
    EXPECT_EQ(made->transform().parent(), &parent.transform());
    const engine::Vec3 p = made->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(made->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(LifecycleTest, InstantiateOfAnUnknownTemplateLogsAnErrorAndReturnsNull) {
    engine::LogCapture capture;
    // An unknown path is an ordinary failure: no exception, a null result and no half-made object
    // left in the runtime.
    EXPECT_EQ(rt.Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No object template at Prefabs/Missing"));
    EXPECT_EQ(rt.objectCount(), 0u);
}

// A scene's entry component instantiates the UI from its Awake: the new objects wake inside
// that call, and the entry component's own OnEnable still follows its Awake.
TEST_F(LifecycleTest, InstantiateFromAwakeDuringABuildWakesTheNewObjectsInsideTheCall) {
    rt.RegisterTemplate("Ui", [this](Runtime& r) -> SceneObject& {
        SceneObject& ui = r.CreateObject("Ui");
        AddRecorder(ui, "Ui");
        return ui;
    });
    {
        Runtime::BuildScope build(rt);
        SceneObject& entry = rt.CreateObject("entry");
        Recorder& e = AddRecorder(entry, "Entry");
        // The hook is set while the build is open, since Awake does not run until the scope
        // closes. By then the runtime is in the middle of waking the entry object, and Instantiate
        // must still wake its own objects before it returns.
        e.on["Awake"] = [&] {
            SceneObject* ui = rt.Instantiate("Ui");
            log.push_back(ui && ui->GetComponent<Recorder>()->isActiveAndEnabled() ? "ui ready" : "ui asleep");
        };
        AddRecorder(entry, "Second");
    }
    // Waking goes component by component: Entry gets its OnEnable before Second gets its Awake,
    // even with a whole object woken in between.
    EXPECT_THAT(log, ElementsAre("Entry.Awake", "Ui.Awake", "Ui.OnEnable", "ui ready", "Entry.OnEnable", "Second.Awake",
                                 "Second.OnEnable"));
}

TEST_F(LifecycleTest, AddComponentFromAwakeOutsideABuildWakesTheNewComponentAtOnce) {
    SceneObject& object = rt.CreateObject("o");
    // Kept inactive so that the hook can be installed before Awake; on an active object
    // AddRecorder would have run Awake already.
    object.SetActive(false);
    Recorder& outer = AddRecorder(object, "Outer");
    outer.on["Awake"] = [&] {
        // This grows the object's component list while that object is being woken. The new
        // component must wake inside the call, and the walk in progress must not wake it a second
        // time.
        Recorder& added = AddRecorder(object, "Added");
        log.push_back(added.isActiveAndEnabled() ? "added live" : "added asleep");
    };
    object.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Outer.Awake", "Added.Awake", "Added.OnEnable", "added live", "Outer.OnEnable"));
}

TEST_F(LifecycleTest, AddComponentToInactiveObjectDefersAwakeUntilActivation) {
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& child = rt.CreateObject("child", &parent.transform());
    // Covers both ways of being inactive: the child through its parent, the lone object through
    // its own flag. Either way Awake waits until the object becomes active in the hierarchy.
    parent.SetActive(false);
    SceneObject& lone = rt.CreateObject("lone");
    lone.SetActive(false);
    AddRecorder(lone, "Lone");
    AddRecorder(child, "Child");
    EXPECT_THAT(log, IsEmpty());
    lone.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Lone.Awake", "Lone.OnEnable"));
    log.clear();
    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Child.Awake", "Child.OnEnable"));
}

TEST_F(LifecycleTest, SetActiveFalseDisablesEnabledComponentsOfTheObjectAndItsActiveChildren) {
    SceneObject& root = rt.CreateObject("root");
    SceneObject& child = rt.CreateObject("child", &root.transform());
    SceneObject& grandchild = rt.CreateObject("grandchild", &child.transform());
    SceneObject& hidden = rt.CreateObject("hidden", &root.transform());
    AddRecorder(root, "Root");
    Recorder& off = AddRecorder(root, "Off");
    AddRecorder(child, "Child");
    AddRecorder(grandchild, "Grand");
    AddRecorder(hidden, "Hidden");
    // The hidden child and the switched-off component are already off, so they must stay silent
    // through both changes of the root below.
    hidden.SetActive(false);
    off.SetEnabled(false);
    log.clear();

    root.SetActive(false);
    // Disabling runs from the deepest object up to the root, and enabling runs the other way, so a
    // parent's component is enabled before those of its children.
    EXPECT_THAT(log, ElementsAre("Grand.OnDisable", "Child.OnDisable", "Root.OnDisable"));
    EXPECT_FALSE(root.activeSelf());
    // activeSelf is the object's own flag and survives the parent's change; activeInHierarchy also
    // needs every ancestor to be active. This is why the child comes back by itself while the
    // hidden object does not.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());

    log.clear();
    root.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Root.OnEnable", "Child.OnEnable", "Grand.OnEnable"));
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_FALSE(off.isActiveAndEnabled());
}

TEST_F(LifecycleTest, SetActiveOnAChildOfAnInactiveParentOnlyRecordsTheFlag) {
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& child = rt.CreateObject("child", &parent.transform());
    AddRecorder(child, "Child");
    parent.SetActive(false);
    log.clear();
    // The parent already keeps the child inactive in the hierarchy, so no change of the child's
    // own flag has an effect that hooks could report. The last value, false, still counts once the
    // parent is active.
    child.SetActive(false);
    child.SetActive(true);
    child.SetActive(false);
    EXPECT_THAT(log, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(log, IsEmpty()) << "the child itself is still inactive";
    child.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Child.OnEnable"));
}

TEST_F(LifecycleTest, SetEnabledRunsOnDisableAndOnEnableOnceAndGatesTheFrameHooks) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& a = AddRecorder(object, "A", true);
    // Gets Start out of the way, so the log below holds just the effects of the toggles.
    Steps(1, 0.001f);
    log.clear();
    a.SetEnabled(false);
    // Repeating the current value must not run the hook again. The two frames that follow add
    // nothing to the log, because a disabled component gets no Update or LateUpdate.
    a.SetEnabled(false);
    EXPECT_FALSE(a.enabled());
    Steps(2, 0.001f);
    a.SetEnabled(true);
    a.SetEnabled(true);
    Steps(1, 0.001f);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, EnablingAComponentOnAnInactiveObjectWaitsForTheObject) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& a = AddRecorder(object, "A");
    a.SetEnabled(false);
    object.SetActive(false);
    log.clear();
    // Sets the component's flag, but OnEnable needs the object to be active as well and so runs at
    // the SetActive below.
    a.SetEnabled(true);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(a.isActiveAndEnabled());
    object.SetActive(true);
    EXPECT_THAT(log, ElementsAre("A.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject& hiddenParent = rt.CreateObject("hidden");
    hiddenParent.SetActive(false);
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A");
    log.clear();
    // A new parent can change activeInHierarchy without any SetActive call, so SetParent has to
    // run the hooks itself.
    object.transform().SetParent(&hiddenParent.transform());
    EXPECT_THAT(log, ElementsAre("A.OnDisable"));
    object.transform().SetParent(nullptr);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameThenDisablesAndDestroysChildrenToo) {
    SceneObject& root = rt.CreateObject("root");
    SceneObject& child = rt.CreateObject("child", &root.transform());
    Recorder& r = AddRecorder(root, "Root", true);
    AddRecorder(child, "Child");
    Ref<SceneObject> rootRef = &root;
    Ref<SceneObject> childRef = &child;
    Ref<Recorder> recorderRef = &r;
    Steps(1, 0.001f);
    log.clear();
    // Destruction is asked for in the middle of a frame. The object must stay usable through its
    // own LateUpdate and the render hook, as the references captured here confirm.
    r.on["Update"] = [&] {
        if (!root.destroyRequested()) rt.Destroy(root);
        log.push_back(rootRef ? "still here" : "gone");
    };
    rt.SetRenderHook([&] { log.push_back(rootRef && childRef ? "render sees it" : "render lost it"); });
    rt.Step(0.001f);
    // Teardown goes child first, and each component gets OnDisable directly before its OnDestroy.
    EXPECT_THAT(log, ElementsAre("Root.Update", "still here", "Root.LateUpdate", "render sees it", "Child.OnDisable",
                                 "Child.OnDestroy", "Root.OnDisable", "Root.OnDestroy"));
    // References to the object, its child and its component all turn false once the targets are
    // gone, though none of them was cleared by hand.
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyRequestedBetweenFramesHappensAtTheEndOfTheNextFrameOnce) {
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A", true);
    Ref<SceneObject> ref = &object;
    rt.Destroy(object);
    // A second request for the same object must not add a second teardown.
    rt.Destroy(object);
    EXPECT_TRUE(object.destroyRequested());
    EXPECT_TRUE(ref);
    rt.Step(0.001f);
    // A pending destroy does not stop the object from taking part in the frame: it even gets its
    // first Start before it goes.
    EXPECT_THAT(
        log, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentRemovesItAtFrameEndAndLeavesTheOthers) {
    SceneObject& object = rt.CreateObject("o");
    Recorder& a = AddRecorder(object, "A", true);
    AddRecorder(object, "B", true);
    Ref<Recorder> aRef = &a;
    Steps(1, 0.001f);
    log.clear();
    // Unlike a whole object, a component marked for destruction drops out of the frame at once: A
    // is disabled before the updates and gets none, and its OnDestroy follows at the end of the
    // frame.
    rt.Destroy(a);
    rt.Destroy(a);
    a.SetEnabled(false);
    a.SetEnabled(true);  // a component on its way out is not enabled again
    rt.Step(0.001f);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "B.Update", "B.LateUpdate", "A.OnDestroy"));
    EXPECT_FALSE(aRef);
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_FALSE(object.destroyRequested());
    log.clear();
    rt.Step(0.001f);
    EXPECT_THAT(log, ElementsAre("B.Update", "B.LateUpdate"));
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    SceneObject& sleeping = rt.CreateObject("sleeping");
    sleeping.SetActive(false);
    AddRecorder(sleeping, "Sleeping");
    SceneObject& disabledOne = rt.CreateObject("disabled");
    // This one woke when it was added and was then disabled, so its OnDisable lies before the
    // clear and OnDestroy is all that remains. The sleeping one had no Awake and therefore gets no
    // OnDestroy.
    AddRecorder(disabledOne, "Disabled").SetEnabled(false);
    log.clear();
    rt.Destroy(sleeping);
    rt.Destroy(disabledOne);
    Steps(2);
    EXPECT_THAT(log, ElementsAre("Disabled.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAnInactiveParentNeverWakesOrEnablesItsChildren) {
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& wokeChild = rt.CreateObject("woke", &parent.transform());
    AddRecorder(wokeChild, "Woke");
    parent.SetActive(false);
    // Created after the parent went inactive, so its component has not woken, unlike that of the
    // other child, which woke and was then disabled.
    SceneObject& sleepyChild = rt.CreateObject("sleepy", &parent.transform());
    AddRecorder(sleepyChild, "Sleepy");
    log.clear();
    rt.Destroy(parent);
    Steps(1);
    // The woken child was disabled along with its parent, so teardown must not send OnDisable
    // again. Detaching children during destruction must not make them active for a moment either.
    EXPECT_THAT(log, ElementsAre("Woke.OnDestroy"));
    Steps(2);  // a component left in the update list would be used after it was freed here
    EXPECT_THAT(log, ElementsAre("Woke.OnDestroy"));
    EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAChildOfAnInactiveParentNeverWakesIt) {
    SceneObject& parent = rt.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = rt.CreateObject("child", &parent.transform());
    AddRecorder(child, "Child");
    rt.Destroy(child);
    Steps(2);
    EXPECT_THAT(log, IsEmpty());
    // The inactive parent survives and must not keep a link to the freed child.
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_EQ(rt.objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAChildDetachesItFromItsLiveParent) {
    SceneObject& parent = rt.CreateObject("parent");
    SceneObject& child = rt.CreateObject("child", &parent.transform());
    rt.CreateObject("sibling", &parent.transform());
    rt.Destroy(child);
    Steps(1);
    // Asserted, not expected, because GetChild(0) below needs a child to be there.
    ASSERT_EQ(parent.transform().childCount(), 1u);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "sibling");
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForScaledTime) {
    SceneObject& object = rt.CreateObject("o");
    AddRecorder(object, "A");
    Ref<SceneObject> ref = &object;
    log.clear();
    rt.Destroy(object, 0.5f);  // 8 frames of 1/16 s
    EXPECT_FALSE(object.destroyRequested());
    // 7 / 16 = 0.4375 s is still short of the delay; the eighth frame reaches exactly 0.5 s.
    Steps(7);
    EXPECT_TRUE(ref);
    EXPECT_THAT(log, ElementsAre("A.Start"));
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_THAT(log, ElementsAre("A.Start", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyWithDelayNeverHappensWhileTimeIsStopped) {
    SceneObject& object = rt.CreateObject("o");
    Ref<SceneObject> ref = &object;
    // With the scale at zero, frames go by but the scaled clock stands still, so 50 of them do not
    // use up any of the 0.1 s delay.
    rt.time().timeScale = 0.0f;
    rt.Destroy(object, 0.1f);
    Steps(50);
    EXPECT_TRUE(ref);
    rt.time().timeScale = 1.0f;
    // One frame of 1/16 s gives 0.0625 s, too little for the delay; two give 0.125 s.
    Steps(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
    SceneObject& first = rt.CreateObject("first");
    SceneObject& second = rt.CreateObject("second");
    // The request arrives while the end-of-frame destruction is under way, so that pass has to
    // pick up newly added work before it finishes.
    AddRecorder(first, "First").on["OnDestroy"] = [&] { rt.Destroy(second); };
    AddRecorder(second, "Second");
    log.clear();
    rt.Destroy(first);
    Steps(1);
    EXPECT_THAT(log, ElementsAre("First.Start", "Second.Start", "First.OnDisable", "First.OnDestroy",
                                 "Second.OnDisable", "Second.OnDestroy"));
    EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(LifecycleTest, ShutdownSendsQuitThenDestroysEverythingOnce) {
    struct Quitter : engine::Component {
        explicit Quitter(HookLog& l) : log(l) {}
        // A reference to the fixture's log, which outlives the component, so entries made during
        // shutdown can be read afterwards.
        HookLog& log;
        void OnApplicationQuit() override { log.push_back("Quit"); }
        void OnDestroy() override { log.push_back("Destroy"); }
    };
    SceneObject& object = rt.CreateObject("o");
    object.AddComponent<Quitter>(log);
    rt.Shutdown();
    // The second Shutdown and the Step after it must do nothing: the log keeps one Quit followed
    // by one Destroy.
    rt.Shutdown();
    rt.Step(0.1f);
    EXPECT_THAT(log, ElementsAre("Quit", "Destroy"));
    EXPECT_TRUE(rt.shutDown());
    EXPECT_EQ(rt.objectCount(), 0u);
}

}  // namespace
}  // namespace enginetest

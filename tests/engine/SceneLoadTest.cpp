// Asynchronous scene loads: when they complete, what survives, and the trace line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/trace/Trace.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests request scene loads and check, through the shared log, when the old scene goes and
// the new one wakes. The fixture registers two scenes whose builders make a root with one child,
// each carrying a recorder. LoadSceneAsync only queues the load and returns a handle; the next
// Step tears down the old roots, runs the builder and then wakes what it built.
class SceneLoadTest : public RuntimeTest {
protected:
    SceneLoadTest() {
        for (const char* name : {"First", "Second"}) {
            // The builder runs later, inside Step, so it copies the name pointer, which refers to
            // a string literal and stays valid.
            rt.RegisterScene(name, [this, name](Runtime& r) {
                // Logs the active name during the build, showing that it has already switched to
                // the new scene by then.
                log.push_back(std::string("build ") + name + " as " + r.activeSceneName());
                SceneObject& root = r.CreateObject(std::string(name) + "Root");
                Recorder& entry = AddRecorder(root, std::string(name) + "Entry");
                entry.setting = 42;  // assigned after AddComponent: Awake must still see it
                AddRecorder(r.CreateObject("child", &root.transform()), std::string(name) + "Child");
            });
        }
    }
};

TEST_F(SceneLoadTest, LoadCompletesAtTheStartOfTheNextStepAndWakesTheSceneAfterItsBuild) {
    const auto load = rt.LoadSceneAsync("First");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->name, "First");
    EXPECT_FALSE(load->isDone);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(rt.activeSceneName(), "");
    // The whole load fits in this one Step: build, Awake and OnEnable object by object, then Start
    // for both.
    rt.Step(0.001f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt.activeSceneName(), "First");
    EXPECT_THAT(log, ElementsAre("build First as First", "FirstEntry.Awake", "FirstEntry.OnEnable", "FirstChild.Awake",
                                 "FirstChild.OnEnable", "FirstEntry.Start", "FirstChild.Start"));
    SceneObject* root = rt.Find("FirstRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Recorder>()->settingSeenInAwake, 42);
}

TEST_F(SceneLoadTest, LoadDestroysEveryRootNotMarkedToSurviveAndKeepsChildrenOfSurvivors) {
    rt.LoadSceneAsync("First");
    rt.Step(0.001f);
    SceneObject& keeper = rt.CreateObject("Keeper");
    SceneObject& keeperChild = rt.CreateObject("KeeperChild", &keeper.transform());
    SceneObject& marked = rt.CreateObject("MarkedViaChild");
    SceneObject& markedChild = rt.CreateObject("MarkedChild", &marked.transform());
    AddRecorder(keeperChild, "KeeperChild");
    rt.DontDestroyOnLoad(keeper);
    rt.DontDestroyOnLoad(markedChild);  // marks its root
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // plain reference would dangle.
    Ref<SceneObject> firstRoot = rt.Find("FirstRoot");
    ASSERT_TRUE(firstRoot);
    Ref<SceneObject> keeperRef = &keeper;
    Ref<SceneObject> keeperChildRef = &keeperChild;
    Ref<SceneObject> markedRef = &marked;
    // Lets the survivor's recorder get its Start now, so that clearing the log leaves only entries
    // caused by the second load.
    rt.Step(0.001f);
    log.clear();

    const auto load = rt.LoadSceneAsync("Second");
    rt.Step(0.001f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt.activeSceneName(), "Second");
    EXPECT_FALSE(firstRoot);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeperChildRef);
    EXPECT_TRUE(markedRef);
    EXPECT_EQ(keeper.transform().childCount(), 1u);
    // The old scene goes completely before the new one is built, child before parent, while waking
    // goes parent before child. KeeperChild is absent because a survivor is neither disabled nor
    // woken again.
    EXPECT_EQ(log,
              (HookLog{"FirstChild.OnDisable", "FirstChild.OnDestroy", "FirstEntry.OnDisable", "FirstEntry.OnDestroy",
                       "build Second as Second", "SecondEntry.Awake", "SecondEntry.OnEnable", "SecondChild.Awake",
                       "SecondChild.OnEnable", "SecondEntry.Start", "SecondChild.Start"}));
    EXPECT_EQ(rt.objectCount(), 6u);  // keeper pair, marked pair, the new scene's pair
}

TEST_F(SceneLoadTest, AnUnknownSceneThrowsAndLeavesAPendingLoadAlone) {
    const auto load = rt.LoadSceneAsync("First");
    // The refused request must leave the queued one in place, which the next Step then completes.
    EXPECT_THROW(rt.LoadSceneAsync("Nowhere"), std::invalid_argument);
    rt.Step(0.001f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(rt.activeSceneName(), "First");
}

TEST_F(SceneLoadTest, ALoadIsTracedWithItsFrame) {
    // The process id keeps test processes running at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("scene-trace-" + std::to_string(getpid()) + ".jsonl");
    engine::Trace::Open(path.string());
    // Two frames pass first, so the load completes in frame 3, the number expected in the trace.
    Steps(2);
    rt.LoadSceneAsync("Second");
    Steps(1);
    // Closed before reading, so that the line is in the file.
    engine::Trace::Close();
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"f":3,"k":"scene","name":"Second"})");
    EXPECT_FALSE(std::getline(in, line)) << "unexpected extra line: " << line;
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace enginetest

// Where the systems above the world join its frame (stage hooks), and the per-world state
// they keep in it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

using StageTest = RuntimeTest;

TEST_F(StageTest, EachStageRunsAtItsPlaceInTheFrame) {
    rt.RegisterScene("Field", [this](engine::Runtime& runtime) {
        log.push_back("build");
        AddRecorder(runtime.CreateObject("o"), "A", true);
    });
    rt.AddStageHook(engine::FrameStage::ClockSet,
                    [this] { log.push_back("clock " + std::to_string(rt.time().frameCount)); });
    rt.AddStageHook(engine::FrameStage::SceneBuilt, [this] { log.push_back("built " + rt.activeSceneName()); });
    rt.AddStageHook(engine::FrameStage::AfterUpdate, [this] { log.push_back("after update"); });
    rt.LoadSceneAsync("Field");
    rt.Step(0.001f);  // no fixed step
    EXPECT_THAT(log, ElementsAre("clock 1", "build", "A.Awake", "A.OnEnable", "built Field", "A.Start", "A.Update",
                                 "after update", "A.LateUpdate"));
}

// A system's state: one per world and type, made from the world when it takes one.
struct Counter {
    explicit Counter(engine::World& owner) : world(&owner) {}
    engine::World* world;
    int count = 0;
};

// Logs its own end, to show when the world lets it go.
struct Farewell {
    HookLog* log = nullptr;
    ~Farewell() {
        if (log) log->push_back("system gone");
    }
};

TEST_F(StageTest, ASystemIsMadeOncePerWorldAndOutlivesEveryObject) {
    ++rt.System<Counter>().count;
    ++rt.System<Counter>().count;
    EXPECT_EQ(rt.System<Counter>().count, 2);
    EXPECT_EQ(rt.System<Counter>().world, &rt);

    HookLog ends;
    {
        engine::Runtime other;
        EXPECT_EQ(other.System<Counter>().count, 0) << "each world keeps its own";
        other.System<Farewell>().log = &ends;
        Recorder& leaver = other.CreateObject("leaver").AddComponent<Recorder>(ends, "Leaver");
        leaver.on["OnDestroy"] = [&other, &ends] {
            if (other.System<Farewell>().log == &ends) ends.emplace_back("system still there");
        };
    }
    EXPECT_THAT(ends, ElementsAre("Leaver.Awake", "Leaver.OnEnable", "Leaver.OnDisable", "Leaver.OnDestroy",
                                  "system still there", "system gone"));
}

}  // namespace
}  // namespace enginetest

// A full-screen ad in the main loop: the game loses focus, its frame step halts (no Update,
// no game time) while the overlay counts down on real frames, and both come back on close.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"
#include "support/ServiceHarness.h"

namespace {

using og::test::ServiceHarness;

// What the watcher saw; outlives it (the main loop destroys every object at its end).
struct Seen {
    std::vector<std::string> log;
    int updates = 0;
    double timeAtOpen = -1.0;
    bool closed = false;
};

// Opens an ad at its tenth Update and notes each focus change and the close.
class AdWatcher : public engine::Component {
public:
    explicit AdWatcher(Seen& seen) : _seen(seen) {}

protected:
    void Update() override {
        if (++_seen.updates != 10) return;
        _seen.timeAtOpen = runtime().time().time;
        engine::PlatformServices::overlay().Open("interstitial", {1.0f, 0.5f}, {}, [this](bool done) {
            _seen.closed = done;
            _seen.log.push_back("closed at update " + std::to_string(_seen.updates));
        });
    }
    void OnApplicationFocus(bool focused) override {
        _seen.log.push_back(std::string(focused ? "gained" : "lost") + " at update " + std::to_string(_seen.updates) +
                            (engine::Application::isFocused() == focused ? "" : " (flag differs)"));
    }

private:
    Seen& _seen;
};

// Counts the frames drawn while the game is halted.
class CountingBackend final : public engine::Backend {
public:
    bool PumpEvents(engine::Runtime&) override { return true; }
    float FrameDelta() override { return engine::HeadlessBackend::kFrameDelta; }
    void Render(engine::Runtime&) override {
        ++renders;
        if (engine::PlatformServices::haltsGame()) ++haltedRenders;
    }
    int renders = 0;
    int haltedRenders = 0;
};

TEST(ServicesMainLoopTest, AnAdHaltsTheFrameStepAndTakesTheFocusUntilItCloses) {
    ServiceHarness services;
    engine::Runtime runtime;
    Seen watcher;
    runtime.CreateObject("watcher").AddComponent<AdWatcher>(watcher);
    CountingBackend backend;

    const uint64_t frames = engine::RunMainLoop(runtime, backend, {200});

    EXPECT_EQ(frames, 200u);
    // Opened in frame 10, shown from frame 11 for 60 frames of countdown (1 s at 1/60 s).
    EXPECT_EQ(watcher.log,
              (std::vector<std::string>{"lost at update 10", "gained at update 10", "closed at update 10"}));
    EXPECT_TRUE(watcher.closed);
    EXPECT_EQ(backend.haltedRenders, 60);
    EXPECT_EQ(backend.renders, 200);
    EXPECT_EQ(watcher.updates, 200 - 60);
    EXPECT_EQ(runtime.time().frameCount, 200u - 60u);
    EXPECT_NEAR(runtime.time().time, (200 - 60) / 60.0, 1e-4);
    EXPECT_NEAR(watcher.timeAtOpen, 10 / 60.0, 1e-4);
    EXPECT_TRUE(engine::Application::isFocused());
}

}  // namespace

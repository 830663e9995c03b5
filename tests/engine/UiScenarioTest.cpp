// The scenario commands that drive the UI: pointer down/move/up at screen pixels, click by
// object path or name through the same hit testing as a finger, and the screen size.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/script/ScenarioScript.h"
#include "engine/script/ScriptBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using engine::Button;

// Holds one button at UI Root/Popup/OkBt with a click counter, so a test can tell a script that
// pressed it from one that stopped earlier.
class UiScenarioTest : public enginetest::UiTest {
protected:
    UiScenarioTest() : runner(rt) {
        engine::SceneObject& popup = Object("Popup");
        // With one pixel per UI point on the 1280x720 screen, the button covers pixels 590 to 690
        // across and 235 to 285 up, centred on (640, 260).
        ok = &AddWidget("OkBt", {100, 50}, {0, -100, 0}, &popup).gameObject().AddComponent<Button>();
        ok->onClick.Add([this] { ++okClicks; });
    }
    // Plays the script through the real main loop and returns when it has finished or failed. The
    // backends are local to the call, but the runner is a member, so failure() can still be read
    // afterwards.
    void Run(const std::string& script) {
        runner.Load(script);
        engine::HeadlessBackend headless;
        engine::ScriptBackend backend(headless, runner);
        engine::RunMainLoop(rt, backend, {});
    }
    void ExpectClickFails(const std::string& target) {
        engine::LogCapture log;
        // The second click names a path that normally works, so a script that carried on after the
        // bad line would raise okClicks.
        Run("wait 1\nclick " + target + "\nclick UI Root/Popup/OkBt\nwait 1\n");
        // Guards the dereferences below. An ASSERT leaves this helper only, not the test that
        // called it.
        ASSERT_TRUE(runner.failure().has_value()) << target;
        EXPECT_EQ(runner.failure()->line(), 2);
        const std::string message = "line 2: click: no active, enabled widget named " + target;
        EXPECT_EQ(runner.failure()->what(), message);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message));
        EXPECT_EQ(okClicks, 0);  // the script stopped at the failed line
    }
    engine::ScenarioRunner runner;
    Button* ok = nullptr;
    int okClicks = 0;
};

TEST_F(UiScenarioTest, ClickFindsAWidgetByPathOrByName) {
    Run("wait 1\nclick UI Root/Popup/OkBt\nwait 1\nclick OkBt\nwait 1\n");
    EXPECT_EQ(okClicks, 2);
    EXPECT_FALSE(runner.failure().has_value());
}

// A click tells what a finger would do there: a press that another widget would take, or
// that a button not taking presses would lose, fails the script naming what would get it.
TEST_F(UiScenarioTest, AClickOnACoveredWidgetFailsNamingWhatWouldTakeThePress) {
    int coverClicks = 0;
    engine::Widget& cover = AddWidget("Cover", {400, 400});
    // The cover spans -200 to 200 on both axes and so lies over the whole button; depth 50 puts it
    // on top.
    cover.SetDepth(50);
    cover.gameObject().AddComponent<Button>().onClick.Add([&] { ++coverClicks; });
    Run("wait 1\nclick OkBt\nwait 1\n");
    ASSERT_TRUE(runner.failure().has_value());
    // Wrapped in std::string so that the text is compared; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(std::string(runner.failure()->what()),
              "line 2: click: OkBt: it is covered; the press would go to UI Root/Cover");
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(coverClicks, 0) << "nothing is pressed";
}

TEST_F(UiScenarioTest, AClickOnAButtonThatTakesNoPressesFailsTheScript) {
    // The widget stays active and enabled, so the click finds its target and fails later, at the
    // press, with a different message from a missing widget.
    ok->SetInteractable(false);
    Run("wait 1\nclick OkBt\nwait 1\n");
    ASSERT_TRUE(runner.failure().has_value());
    EXPECT_EQ(std::string(runner.failure()->what()),
              "line 2: click: OkBt: it is disabled; nothing would take the press");
    EXPECT_EQ(okClicks, 0);
}

TEST_F(UiScenarioTest, AClickOnAButtonsLabelReachesTheButton) {
    // The label lies above the button but has no handler, so the press goes to its parent. That
    // counts as reaching the target, not as being covered.
    AddWidget("Lb", {20, 20}, {0, 0, 0}, &ok->gameObject()).SetDepth(60);
    Run("wait 1\nclick UI Root/Popup/OkBt/Lb\nwait 1\n");
    // The streamed part is evaluated only when the check fails, so the empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(runner.failure().has_value()) << runner.failure()->what();
    EXPECT_EQ(okClicks, 1);
}

TEST_F(UiScenarioTest, ClickingAPathOrNameThatIsNotThereFailsTheScript) { ExpectClickFails("UI Root/Nope"); }

TEST_F(UiScenarioTest, ClickingAnInactiveWidgetFailsTheScript) {
    ok->gameObject().SetActive(false);
    ExpectClickFails("OkBt");
}

TEST_F(UiScenarioTest, ClickingADisabledWidgetFailsTheScript) {
    ok->SetEnabled(false);
    // Both the button and its widget are switched off while the object stays active, so being
    // active is not enough to be found.
    ok->gameObject().GetComponent<engine::Widget>()->SetEnabled(false);
    ExpectClickFails("UI Root/Popup/OkBt");
}

TEST_F(UiScenarioTest, ScreenSetsTheDeviceSizeBeforeTheNextFrame) {
    runner.Load("screen 720 1280\nwait 1\n");
    // Loading just parses: the size changes in BeginFrame(), which this test calls by hand instead
    // of running the main loop.
    EXPECT_EQ(engine::Screen::width(), 1280);
    ASSERT_TRUE(runner.BeginFrame());
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
}

TEST_F(UiScenarioTest, AClickAfterAScreenChangeStillFindsItsWidget) {
    // The click must use the new layout each time. At 720x1280 the scale is 0.5625 and the
    // button's centre moves from (640, 260) to (360, 583.75).
    Run("wait 1\nscreen 720 1280\nclick OkBt\nwait 1\nscreen 2000 1000\nclick OkBt\nwait 1\n");
    EXPECT_EQ(okClicks, 2);
}

TEST_F(UiScenarioTest, BadScreenLinesStopTheScriptBeforeItRuns) {
    // Covers missing, zero, negative, fractional, surplus and non-numeric arguments. Load() itself
    // must throw, so not even the valid first line gets to run.
    for (const char* line : {"screen", "screen 720", "screen 0 1280", "screen 720 -1", "screen 7.5 1280",
                             "screen 720 1280 1", "screen wide 1280"}) {
        try {
            runner.Load(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(e.line(), 2) << line;
        }
    }
}

TEST_F(UiScenarioTest, PointerCommandsDragASlider) {
    engine::Widget& area = AddWidget("Slider", {200, 20}, {0, 100, 0});
    auto& slider = area.gameObject().AddComponent<engine::Slider>();
    // Starts outside the slider's range, so a callback that never ran cannot pass for a value.
    float last = -1;
    slider.onChange.Add([&](float v) { last = v; });
    // The slider spans pixels 540..740 at y 460 (360 + 100, from the bottom).
    Run("wait 1\npointer down 540 460\nwait 1\npointer move 640 462\nwait 1\npointer move 690.5 400\n"
        "pointer up 690.5 400\nwait 1\n");
    // (690.5 - 540) / 200 = 0.7525, so the half pixel in the script must survive parsing.
    EXPECT_NEAR(last, 0.7525f, 1e-4f);
}

TEST_F(UiScenarioTest, BadPointerLinesStopTheScriptBeforeItRuns) {
    const char* bad[] = {"pointer sideways 1 2", "pointer down 1",     "pointer down x 2",
                         "pointer up 1 2 3",     "pointer move 1 inf", "click"};
    for (const char* line : bad) {
        try {
            runner.Load(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(e.line(), 2) << line;
        }
    }
}

// The game program knows the commands too: a bad pointer line is a bad script, and a click
// on nothing ends the run with the same exit code, naming the line and the target.
TEST(UiScenarioProgramTest, TheGameRunsPointerClickAndScreenLines) {
    og::test::TempDir dir;
    const auto path = [&dir](const char* name) { return (dir.path() / name).string(); };
    const auto run = [&](const char* script, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program starts.
        std::ofstream(path(script)) << text;
        return og::test::RunProcess(
            ORBITGUARD_BINARY,
            {"--headless", "--script", path(script), "--trace", path("t.jsonl"), "--data-dir", path("d")}, dir.path());
    };
    const auto ok = run("ok.txt",
                        "screen 720 1280\nwait 2\npointer down 540 960\npointer move 560 960\n"
                        "pointer up 560 960\nwait 1\n");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;

    const auto missing = run("missing.txt", "wait 2\n# nothing by that name\nclick No Such Widget\nwait 1\n");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("line 3: click: no active, enabled widget named No Such Widget"), std::string::npos)
        << missing.err;
    // All runs write to the same trace path, so this one is read before the next run starts.
    const std::string trace = og::test::ReadFile(path("t.jsonl"));
    EXPECT_NE(trace.find("no active, enabled widget named No Such Widget"), std::string::npos);
    EXPECT_NE(trace.find(R"("k":"quit")"), std::string::npos);  // the run still ends cleanly

    const auto bad = run("bad.txt", "wait 1\npointer down 1\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

}  // namespace

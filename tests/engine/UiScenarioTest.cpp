// The scenario commands that drive the UI: pointer down/move/up at screen pixels, and
// click by object path or name through the same hit testing as a finger.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/script/ScenarioScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using engine::Button;

class UiScenarioTest : public enginetest::UiTest {
protected:
    UiScenarioTest() : runner(rt) {
        engine::SceneObject& popup = Object("Popup");
        ok = &AddWidget("OkBt", {100, 50}, {0, -100, 0}, &popup).gameObject().AddComponent<Button>();
        ok->onClick.Add([this] { ++okClicks; });
    }
    void Run(const std::string& script) {
        runner.Load(script);
        engine::HeadlessBackend backend(&runner);
        engine::RunMainLoop(rt, backend, {});
    }
    engine::ScenarioRunner runner;
    Button* ok = nullptr;
    int okClicks = 0;
};

TEST_F(UiScenarioTest, ClickFindsAWidgetByPathOrByName) {
    Run("wait 1\nclick UI Root/Popup/OkBt\nwait 1\nclick OkBt\nwait 1\n");
    EXPECT_EQ(okClicks, 2);
}

TEST_F(UiScenarioTest, ClickGoesThroughHitTestingSoACoverTakesIt) {
    int coverClicks = 0;
    engine::Widget& cover = AddWidget("Cover", {400, 400});
    cover.SetDepth(50);
    cover.gameObject().AddComponent<Button>().onClick.Add([&] { ++coverClicks; });
    Run("wait 1\nclick OkBt\nwait 1\n");
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(coverClicks, 1);
}

TEST_F(UiScenarioTest, ClickingWhatIsNotThereLogsAnError) {
    ok->gameObject().SetActive(false);
    engine::LogCapture log;
    Run("wait 1\nclick OkBt\nclick UI Root/Nope\nwait 1\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "click: no active widget at OkBt"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "click: no active widget at UI Root/Nope"));
    EXPECT_EQ(okClicks, 0);
}

TEST_F(UiScenarioTest, PointerCommandsDragASlider) {
    engine::Widget& area = AddWidget("Slider", {200, 20}, {0, 100, 0});
    auto& slider = area.gameObject().AddComponent<engine::Slider>();
    float last = -1;
    slider.onChange.Add([&](float v) { last = v; });
    // The slider spans pixels 540..740 at y 460 (360 + 100, from the bottom).
    Run("wait 1\npointer down 540 460\nwait 1\npointer move 640 462\nwait 1\npointer move 690.5 400\n"
        "pointer up 690.5 400\nwait 1\n");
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

// The game program knows the commands too: a click on nothing is an error in the trace,
// not a failed run; a bad pointer line is a bad script.
TEST(UiScenarioProgramTest, TheGameRunsPointerAndClickLines) {
    og::test::TempDir dir;
    const auto path = [&dir](const char* name) { return (dir.path() / name).string(); };
    std::ofstream(path("ok.txt")) << "wait 2\npointer down 540 960\npointer move 560 960\npointer up 560 960\n"
                                     "click No Such Widget\nwait 1\n";
    const auto ok = og::test::RunProcess(
        ORBITGUARD_BINARY,
        {"--headless", "--script", path("ok.txt"), "--trace", path("t.jsonl"), "--data-dir", path("d")}, dir.path());
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(og::test::ReadFile(path("t.jsonl")).find("click: no active widget at No Such Widget"), std::string::npos);

    std::ofstream(path("bad.txt")) << "wait 1\npointer down 1\n";
    const auto bad = og::test::RunProcess(
        ORBITGUARD_BINARY, {"--headless", "--script", path("bad.txt"), "--data-dir", path("d")}, dir.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

}  // namespace

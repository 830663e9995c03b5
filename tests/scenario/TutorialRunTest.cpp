// The whole tutorial played on the headless game, started by the lobby's button: from
// "tuto_1" to its end, steps moving on by the page button, by a unit coming close, by
// kills, by a friendly unit reaching the planet and by time, with what it spawned and
// killed in the trace; the back key changes nothing meanwhile.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "gameplay/Enemy.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"
#include "support/JsonLines.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TutorialHarness.h"

namespace og {
namespace {

class TutorialRunTest : public test::TutorialHarness {
protected:
    void SetUp() override {
        TutorialHarness::SetUp();
        TakeAll();
        EnterTutorial();
    }
    ShipJoystick& stick() const { return *field().joystick; }
    // The active unit of that id on the play field; null when none.
    Enemy* Unit(const std::string& id) {
        engine::SceneObject* object = runtime.Find(id);
        return object ? object->GetComponent<Enemy>() : nullptr;
    }
    // Fires from where the ship is, five times a second, until the step moves on.
    float FireWhileStep(const std::string& step) {
        int frame = 0;
        return RunWhileStep(step, 20.0f, [&] {
            if (frame++ % 12 == 0) stick().Tap();
        });
    }
    // Presses the page's button as soon as it takes presses.
    void PressNext() {
        Seconds(TutorialPopup::kTouchDelay);
        Click("NextBt");
    }
    // Plays the first six steps as a player would (the page's button, a unit come close, a
    // kill, a turn, two more kills) up to the seventh, which ends by time.
    void PlayUpToTheTimedStep() {
        PressNext();
        RunWhileStep("tuto_2", 30.0f);
        FireWhileStep("tuto_3");
        RunWhileStep("tuto_4", 30.0f);
        stick().Drag({-1.0f, 0.0f});
        stick().Release();
        FireWhileStep("tuto_5");
        RunWhileStep("tuto_6", 30.0f);
    }
};

TEST_F(TutorialRunTest, PlaysFromTheFirstStepToTheEnd) {
    ASSERT_EQ(Step(), "tuto_1");
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "TutorialPopup");
    EXPECT_EQ(opened[0]["depth"], TutorialPopup::kBaseDepth);
    EXPECT_EQ(Find("Stage/PauseBt"), nullptr) << "no pause until the tutorial ends";
    // The first step holds the ship: a drag neither turns it nor fires.
    stick().Drag({1.0f, 0.0f});
    stick().Release();
    Frame();
    EXPECT_FLOAT_EQ(field().satellite->transform().eulerAngles().z, 0.0f);
    int shots = 0;
    for (const auto& line : Take("sound")) shots += line["id"] == "weapon";
    EXPECT_EQ(shots, 0);
    PressNext();
    ASSERT_EQ(Step(), "tuto_2");

    // A unit flies in from above and is held where it comes within 3 of the planet, or
    // nearer where the view would not show it there.
    const float hold = TutorialPopup::HoldDistance(3.0f);
    EXPECT_LT(hold, 3.0f) << "9:16 shows 2.81 to each side";
    ASSERT_GT(RunWhileStep("tuto_2", 30.0f), 0.0f);
    ASSERT_EQ(Step(), "tuto_3");
    Enemy* first = Unit("EnemyNormal");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->stunned());
    const float held = first->transform().position().Length();
    EXPECT_LE(held, hold);
    EXPECT_GT(held, hold - 0.5f);  // the step ended the frame it came in range
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(first->transform().position().Length(), held);

    // The ship starts at the top: shots straight up bring the held unit down.
    ASSERT_GT(FireWhileStep("tuto_3"), 0.0f);
    ASSERT_EQ(Step(), "tuto_4");

    // The next one comes from the left; a drag to the left and release jumps there and fires.
    ASSERT_GT(RunWhileStep("tuto_4", 30.0f), 0.0f);
    ASSERT_EQ(Step(), "tuto_5");
    ASSERT_NE(Unit("EnemyNormal"), nullptr);
    const float x = Unit("EnemyNormal")->transform().position().x;
    EXPECT_LT(x, -(hold - 0.5f));
    EXPECT_GT(x, -2.8125f + TutorialPopup::kHeldUnitInset) << "the whole unit inside the view";
    stick().Drag({-1.0f, 0.0f});
    stick().Release();
    ASSERT_GT(FireWhileStep("tuto_5"), 0.0f);
    ASSERT_EQ(Step(), "tuto_6");

    // A friendly unit from below heals the planet; its end on the planet moves on.
    ASSERT_GT(RunWhileStep("tuto_6", 30.0f), 0.0f);
    ASSERT_EQ(Step(), "tuto_7");

    // The pickups page moves on by itself after five seconds.
    const float shown = RunWhileStep("tuto_7", 10.0f);
    EXPECT_NEAR(shown, 5.0f, 0.05f);
    ASSERT_EQ(Step(), "tuto_8");

    TakeAll();
    PressNext();
    const auto lines = TakeAll();
    EXPECT_FALSE(info().IsTutorial);
    EXPECT_EQ(popup(), nullptr);
    int ends = 0;
    for (const auto& line : OfKind(lines, "post")) ends += line["evt"] == "TurorialEnd";
    EXPECT_EQ(ends, 1);
    const auto closed = OfKind(lines, "popup_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["type"], "TutorialPopup");
    EXPECT_EQ(closed[0]["result"], "kCancel");
    Frames(3);  // the stage page hears of the end
    EXPECT_NE(Find("Stage/PauseBt"), nullptr);
}

TEST_F(TutorialRunTest, TheBackKeyChangesNothing) {
    TakeAll();
    BackKey();
    Seconds(2.0f);
    EXPECT_EQ(Step(), "tuto_1");
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(states().IsCurrState(GameStates::Playing));
    const auto lines = TakeAll();
    EXPECT_TRUE(OfKind(lines, "popup_close").empty());
    EXPECT_TRUE(OfKind(lines, "popup_open").empty()) << "no exit question over the tutorial";
}

TEST_F(TutorialRunTest, TheTraceShowsWhatEachStepSpawnedAndWhatDied) {
    PlayUpToTheTimedStep();
    ASSERT_EQ(Step(), "tuto_7");

    const auto lines = TakeAll();
    std::vector<std::string> spawns;
    for (const auto& line : OfKind(lines, "spawn"))
        spawns.push_back(line["id"].get<std::string>() + "@" + std::to_string(line["angle"].get<int>()));
    EXPECT_EQ(spawns, (std::vector<std::string>{"EnemyNormal@0", "EnemyNormal@90", "FriendHealer@180"}));
    std::vector<std::string> kills;
    for (const auto& line : OfKind(lines, "kill"))
        kills.push_back(line["id"].get<std::string>() + ":" + line["by"].get<std::string>());
    EXPECT_EQ(kills, (std::vector<std::string>{"EnemyNormal:Bullet", "EnemyNormal:Bullet", "FriendHealer:"}));
    int heals = 0;
    for (const auto& line : OfKind(lines, "planet")) heals += line["event"] == "heal";
    EXPECT_EQ(heals, 1);
}

TEST_F(TutorialRunTest, TheTraceSaysHowEachStepEnded) {
    PlayUpToTheTimedStep();
    RunWhileStep("tuto_7", 10.0f);
    PressNext();
    std::vector<std::string> shown;
    std::vector<std::string> ended;
    for (const auto& line : OfKind(TakeAll(), "tutorial"))
        (line["event"] == "shown" ? shown : ended)
            .push_back(line["step"].get<std::string>() +
                       (line.contains("by") ? ":" + line["by"].get<std::string>() : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"tuto_1", "tuto_2", "tuto_3", "tuto_4", "tuto_5", "tuto_6", "tuto_7",
                                               "tuto_8"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"tuto_1:button", "tuto_2:distance", "tuto_3:kill", "tuto_4:distance",
                                               "tuto_5:kill", "tuto_6:kill", "tuto_7:time", "tuto_8:button"}));
}

// The same from a scenario script, through the program.
class TutorialScriptTest : public ::testing::Test {
protected:
    test::ProcessResult Run(const std::string& script) {
        std::ofstream(dir.path() / "s.txt", std::ios::binary) << script;
        return test::RunProcess(ORBITGUARD_BINARY,
                                {"--headless", "--seed", "3", "--script", Path("s.txt"), "--trace", Path("t.jsonl"),
                                 "--data-dir", Path("data")},
                                dir.path());
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::vector<nlohmann::json> Trace(const std::string& kind) const {
        return test::OfKind(test::ReadJsonLines(Path("t.jsonl")), kind);
    }
    test::TempDir dir;
};

TEST_F(TutorialScriptTest, PlayTutorialOpensTheOverlayAndItsButtonMovesOn) {
    const auto r = Run("wait 10\nplay tutorial\nwait 5s\nclick NextBt\nwait 30\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto opened = Trace("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "TutorialPopup");
    EXPECT_EQ(opened[0]["depth"], TutorialPopup::kBaseDepth);
    const auto spawns = Trace("spawn");
    ASSERT_EQ(spawns.size(), 1u) << "only what the second step asks for";
    EXPECT_EQ(spawns[0]["id"], "EnemyNormal");
    EXPECT_EQ(spawns[0]["angle"], 0);
}

}  // namespace
}  // namespace og

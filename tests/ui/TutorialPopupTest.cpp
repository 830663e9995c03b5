// The tutorial overlay opened at a given step: the page a step shows, the button that takes
// presses only after a second, steps that move on by time or by a unit's death, and the end
// of the tutorial, also when the table cannot go on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "gameplay/Satellite.h"
#include "support/TutorialHarness.h"

namespace og {
namespace {

// The trailing slash lets page names be appended directly, as in "TutorialUi0/" plus "Page0".
constexpr const char* kPages = "PopupParent/TutorialPopup/TutorialUi0/";

class TutorialPopupTest : public test::TutorialHarness {
protected:
    // The tests recognise the end of the tutorial by this flag turning false, so it has to be true
    // before a popup opens.
    void SetUp() override {
        TutorialHarness::SetUp();
        info().IsTutorial = true;
    }
    void Open(const std::string& step) { OpenTutorial(std::make_shared<TutorialPopupData>(step)); }
    // A page counts as shown when Find gives an object at its path. The inner parentheses build a
    // std::string first; without them two character pointers would be added, which does not
    // compile.
    bool PageShown(int page) { return Find(kPages + ("Page" + std::to_string(page))) != nullptr; }
    // Gives null when the page is not found, so a test that is unsure of the page asserts on the
    // pointer before using it.
    engine::Button* NextBt(int page) {
        engine::SceneObject* object = Find(kPages + ("Page" + std::to_string(page)) + "/NextBt");
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // Counts the post lines with this event name; each comparison adds 0 or 1. The lines are
    // const, so [] cannot add a missing key and every post line has to carry "evt".
    int Posts(const std::vector<nlohmann::json>& lines, const std::string& evt) {
        int n = 0;
        for (const auto& line : OfKind(lines, "post")) n += line["evt"] == evt;
        return n;
    }
};

TEST_F(TutorialPopupTest, OpensAboveEveryPopupOnTheFirstStepsPageWithItsCaptions) {
    // Drops the lines of the set-up, so that the one popup_open counted below belongs to this
    // opening.
    TakeAll();
    Open("tuto_1");
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["depth"], TutorialPopup::kBaseDepth);
    EXPECT_EQ(Step(), "tuto_1");
    EXPECT_EQ(popup()->curTutorialId(), "tuto_1");
    for (int page = 0; page < 8; ++page) EXPECT_EQ(PageShown(page), page == 0) << page;
    const auto text = [&](const std::string& name) {
        return Find(std::string(kPages) + "Page0/" + name)->GetComponent<engine::Label>()->text();
    };
    EXPECT_EQ(text("TitleLb"), ResourceMgr::GetCapt("tuto_1_title"));
    EXPECT_EQ(text("DescLb"), ResourceMgr::GetCapt("tuto_1_desc"));
    // Two empty strings would also pass the comparisons above, so the title is checked to hold
    // some text.
    EXPECT_FALSE(text("TitleLb").empty());
}

// The ship is told, step by step, whether the step holds it, and let go at the end.
TEST_F(TutorialPopupTest, EveryStepTellsTheShipWhetherItHoldsItAndTheEndLetsItGo) {
    Satellite& ship = *states().satellite();
    const auto table = ResourceMgr::Instance()->tutorialLoader();
    // Both kinds of step have to turn up in the walk. Without these two flags the loop would also
    // pass on a table that gives the same answer for each step.
    bool sawHeld = false;
    bool sawFree = false;
    Open("tuto_1");
    // Follows the table's own chain from tuto_1 through _nextTutorialId until an empty id. The
    // popup has to be on the same step at each turn, so a press that skips or repeats a step fails
    // here.
    for (std::string id = "tuto_1"; !id.empty(); id = table->GetData(id)->_nextTutorialId) {
        ASSERT_EQ(Step(), id);
        const bool holds = table->GetData(id)->_shipPause;
        EXPECT_EQ(ship.heldByTutorial(), holds) << id;
        (holds ? sawHeld : sawFree) = true;
        // Calls the handler directly, which spares the walk the second of waiting that a click on
        // the button needs.
        popup()->OnClickOkBt();
    }
    EXPECT_TRUE(sawHeld && sawFree) << "the shipped steps both hold and free the ship";
    EXPECT_FALSE(info().IsTutorial);
    EXPECT_FALSE(ship.heldByTutorial());
}

// The first click comes at 0.5 s and changes nothing; after another 0.5 s the full second is
// reached and the same click moves on to tuto_2 and its page.
TEST_F(TutorialPopupTest, TheButtonTakesPressesOnlyAfterASecond) {
    Open("tuto_1");
    ASSERT_NE(NextBt(0), nullptr);
    EXPECT_FALSE(NextBt(0)->interactable());
    Seconds(0.5f);
    Click("NextBt");
    EXPECT_EQ(Step(), "tuto_1");
    Seconds(0.5f);
    EXPECT_TRUE(NextBt(0)->interactable());
    // Clears the log before the accepted press, so that the single sound counted below is the one
    // of that press.
    TakeAll();
    Click("NextBt");
    EXPECT_EQ(Step(), "tuto_2");
    EXPECT_TRUE(PageShown(1));
    EXPECT_FALSE(PageShown(0));
    Frame();  // sounds start at the next frame
    const auto sounds = Take("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["id"], "click");
}

TEST_F(TutorialPopupTest, ATimeStepMovesOnByItselfAfterItsSeconds) {
    Open("tuto_7");
    // The step lasts 5 s, give or take 1.5 / 60 = 0.025 s, which is a frame and a half at 60
    // frames per second.
    EXPECT_NEAR(RunWhileStep("tuto_7", 10.0f), 5.0f, 1.5f / 60.0f);
    EXPECT_EQ(Step(), "tuto_8");
}

TEST_F(TutorialPopupTest, AButtonPressBeforeTheTimeDoesNotLetTheTimerEndTheNextStep) {
    Open("tuto_7");
    // Long enough for the button to take the press, yet well short of the 5 s after which tuto_7
    // moves on alone.
    Seconds(1.5f);
    Click("NextBt");
    ASSERT_EQ(Step(), "tuto_8");
    // By now 6.5 s have passed since tuto_7 opened. A timer left over from it would end tuto_8,
    // which is the last step, so the flag and the popup are checked as well as the step.
    Seconds(5.0f);  // past the first step's time
    EXPECT_EQ(Step(), "tuto_8");
    EXPECT_TRUE(info().IsTutorial);
    EXPECT_NE(popup(), nullptr);
}

TEST_F(TutorialPopupTest, AUnitsDeathEndsOnlyAStepThatWaitsForOne) {
    Open("tuto_1");
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::TutorialEvt));
    // Gives the pushed event frames in which to be handled, so that an unchanged step means it was
    // ignored and not merely still waiting.
    Frames(3);
    EXPECT_EQ(Step(), "tuto_1");
    // Two direct presses lead from tuto_1 over tuto_2 to tuto_3, the step that the same event does
    // end.
    popup()->OnClickOkBt();
    popup()->OnClickOkBt();
    ASSERT_EQ(Step(), "tuto_3");
    GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::TutorialEvt));
    Frames(3);
    EXPECT_EQ(Step(), "tuto_4");
}

TEST_F(TutorialPopupTest, TheLastStepEndsTheTutorialOnceAndTheOverlayGoes) {
    Open("tuto_8");
    // The button of the last step is locked for its first second too.
    Seconds(1.0f);
    TakeAll();
    Click("NextBt");
    Frames(3);
    const auto lines = TakeAll();
    EXPECT_FALSE(info().IsTutorial);
    EXPECT_FALSE(info().TutorialId.has_value());
    // The name is compared letter for letter with the one in the log, so both have to be spelled
    // alike.
    EXPECT_EQ(Posts(lines, "TurorialEnd"), 1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(PopupManager::Instance()->ExistPopup());
    const auto closed = OfKind(lines, "popup_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["result"], "kCancel");
}

TEST_F(TutorialPopupTest, AStepTheTableLacksEndsTheTutorialWithAnError) {
    // Three ways to lack a step: an id the table does not have, a known id inside the wrong record
    // type, and no record at all.
    const struct {
        const char* what;
        PopupDataPtr data;
    } cases[] = {
        {"unknown step", std::make_shared<TutorialPopupData>("tuto_missing")},
        {"another record", std::make_shared<StrPopupData>("tuto_1")},
        {"no record", nullptr},
    };
    for (const auto& c : cases) {
        // The case before has ended the tutorial and cleared the flag, so it is set again for each
        // one.
        info().IsTutorial = true;
        TakeAll();
        OpenTutorial(c.data);
        Frames(2);
        const auto lines = TakeAll();
        EXPECT_FALSE(info().IsTutorial) << c.what;
        EXPECT_EQ(Posts(lines, "TurorialEnd"), 1) << c.what;
        EXPECT_EQ(popup(), nullptr) << c.what;
        int errors = 0;
        // Only error lines that mention the tutorial count, so other log output cannot disturb the
        // total.
        for (const auto& line : OfKind(lines, "log"))
            errors += line["level"] == "error" && line["text"].get<std::string>().find("tutorial") != std::string::npos;
        EXPECT_EQ(errors, 1) << c.what;
    }
}

}  // namespace
}  // namespace og

// The popup manager in the running game scene: indices and depths, results delivered once
// after the popup is gone, the back key, closing everything at a scene change, and the
// message, connecting and effect popups as a player sees them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/ResourceMgr.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "game/GameMgr.h"
#include "support/StandInPopup.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/popups/MsgPopup.h"
#include "util/CommonUtil.h"

namespace og {
namespace {

// Drives the popup manager through frames of the started game and reads the outcome from three
// sides: results that callbacks append to the fixture, trace lines taken from the harness, and
// scene objects found by path. A popup opened through the manager is set up in the next frame, so
// the tests run one before they look at its labels, depths or buttons. Trace lines are consumed
// when taken, which lets a test discard earlier ones and count only what its next action causes.
struct Result {
    BtResultType type;
    uint64_t frame;
};

class PopupManagerTest : public test::UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        StartGame();
        // Looked up after StartGame, once the game is up. A fatal failure in SetUp keeps the test
        // body from running, so the tests use the pointer without checking it again.
        popups = PopupManager::Instance();
        ASSERT_NE(popups, nullptr);
    }
    // Results are appended and never overwritten, so a callback delivered twice shows up as a
    // second entry. The callback captures the fixture, which outlives the popups of its test.
    PopupResultCallback Record() {
        return [this](BtResultType result, PopupDataPtr) { results.push_back({result, runtime.time().frameCount}); };
    }
    // Returns the new popup's index. Its callback always comes from Record, so popups opened this
    // way also leave an entry in `results` when they are force-closed.
    int OpenMsg(PopupBtType buttons = PopupBtType::kOkCancel, bool disableBack = false) {
        return popups->ShowPopup(PopupType::MsgPopup, buttons, std::make_shared<MsgPopupData>("Hello", "", disableBack),
                                 Record());
    }
    // Depth of the popup's main panel and of the labels' panel as drawn.
    static int MainDepth(const engine::SceneObject& popup) { return popup.GetComponent<engine::Panel>()->depth(); }
    const engine::Label& LabelAt(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::Label>();
    }

    PopupManager* popups = nullptr;
    std::vector<Result> results;
};

TEST_F(PopupManagerTest, DepthFollowsTheOpenCountAndIndicesOnlyGrow) {
    EXPECT_EQ(popups->GetCurBaseDepth(PopupType::MsgPopup), 100);
    EXPECT_EQ(OpenMsg(), 0);
    EXPECT_EQ(OpenMsg(), 1);
    Frame();  // set up at their first frame
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["depth"], 100);
    EXPECT_EQ(opened[1]["depth"], 200);
    EXPECT_EQ(popups->GetCurPopupCnt(), 2);

    popups->ForceHidePopup(0);
    // The depth is 100 times one more than the number of open popups: with only popup 1 left that
    // gives 200, the depth popup 1 already has. The index is counted separately, so the next popup
    // gets 2 and not the freed 0.
    EXPECT_EQ(popups->GetCurBaseDepth(PopupType::MsgPopup), 200);
    EXPECT_EQ(OpenMsg(), 2);
    Frame();
    const auto lines = TakeAll();
    const auto closed = OfKind(lines, "popup_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["idx"], 0);
    EXPECT_EQ(closed[0]["result"], "kNone");
    const auto third = OfKind(lines, "popup_open");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]["idx"], 2);
    EXPECT_EQ(third[0]["depth"], 200);
    EXPECT_TRUE(popups->ExistPopup(1));
    EXPECT_TRUE(popups->ExistPopup(2));
}

TEST_F(PopupManagerTest, SetupGivesTheMainPanelTheBaseDepthAndInnerPanelsOneMore) {
    OpenMsg();
    engine::SceneObject* popup = Find("PopupParent/MsgPopup");
    ASSERT_NE(popup, nullptr);
    // The inner panel has to exist before the next frame, because that is when setup walks the
    // popup and hands out the depths.
    engine::SceneObject& inner = runtime.CreateObject("Inner", &popup->transform());
    engine::Panel& innerPanel = inner.AddComponent<engine::Panel>();
    Frame();
    EXPECT_EQ(MainDepth(*popup), 100);
    EXPECT_EQ(innerPanel.depth(), 101);
}

TEST_F(PopupManagerTest, ClickingOkDeliversTheResultOnceAfterThePopupIsUnlisted) {
    // Starts as true so that a callback that never runs fails the check below as well.
    bool listedInCallback = true;
    popups->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "", [&](BtResultType result, PopupDataPtr data) {
        listedInCallback = popups->ExistPopup();
        results.push_back({result, runtime.time().frameCount});
        EXPECT_EQ(data, nullptr);
    });
    Frame();
    EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/ContentLb").text(), ResourceMgr::GetCapt("confirm_exit"));
    // Drops the sounds made so far, so the single sound expected at the end can only come from the
    // click.
    Take("sound");
    Click("PopupParent/MsgPopup/Frame/OkCancelUi/OkBt");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, BtResultType::kOk);
    EXPECT_FALSE(listedInCallback);
    // Further frames give a repeated delivery the chance to appear; the result count is checked
    // again after them.
    Frames(2);
    EXPECT_EQ(Find("MsgPopup"), nullptr);  // destroyed at the end of that frame
    EXPECT_EQ(popups->GetCurPopupCnt(), 0);
    EXPECT_EQ(results.size(), 1u);
    const auto lines = TakeAll();
    const auto sounds = OfKind(lines, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["id"], "click");
    const auto closed = OfKind(lines, "popup_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["type"], "MsgPopup");
    EXPECT_EQ(closed[0]["idx"], 0);
    EXPECT_EQ(closed[0]["result"], "kOk");
}

TEST_F(PopupManagerTest, ACallbackMayOpenTheNextPopup) {
    // ShowPopup returns an index from 0 up, or -1 when nothing opens, so -2 can only mean that the
    // callback never ran.
    int second = -2;
    popups->ShowPopup(PopupType::MsgPopup, PopupBtType::kOk, std::make_shared<MsgPopupData>("First", "", false),
                      [&](BtResultType, PopupDataPtr) { second = OpenMsg(PopupBtType::kOk); });
    Frame();
    Click("PopupParent/MsgPopup/Frame/OkUi/OkBt");
    // The first popup is already unlisted when its callback runs, yet its index 0 is not handed
    // out again.
    EXPECT_EQ(second, 1);
    Frame();
    // Both popups are found under the same path, so it is the text that tells the second from the
    // first.
    EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/ContentLb").text(), "Hello");
    Click("PopupParent/MsgPopup/Frame/OkUi/OkBt");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, BtResultType::kOk);
}

TEST_F(PopupManagerTest, BackKeyCancelsAMessagePopupUnlessItsRecordForbidsIt) {
    OpenMsg(PopupBtType::kOk, true);
    Frame();
    BackKey();
    Frames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(popups->ExistPopup());

    popups->ForceHidePopup();
    // Forcing the first popup closed delivered kNone to the same record; without clearing it, the
    // back key's result would not be the only entry.
    results.clear();
    OpenMsg(PopupBtType::kOk, false);
    Frame();
    Take("sound");
    BackKey();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, BtResultType::kCancel);
    EXPECT_TRUE(Take("sound").empty());  // the back key makes no click
}

struct LayoutCase {
    PopupBtType buttons;
    bool okRow;
    bool pairRow;
    bool captions;  // the rows' captions are filled
};

class MsgPopupLayoutTest : public PopupManagerTest, public ::testing::WithParamInterface<LayoutCase> {};

// Find returns active objects only, so a row that is switched off reads as null here. Captions are
// compared only for rows that are shown, since a label in a hidden row could not be found.
TEST_P(MsgPopupLayoutTest, ShowsTheRowsTheButtonTypeAsksFor) {
    OpenMsg(GetParam().buttons);
    Frame();
    EXPECT_EQ(Find("PopupParent/MsgPopup/Frame/OkUi") != nullptr, GetParam().okRow);
    EXPECT_EQ(Find("PopupParent/MsgPopup/Frame/OkCancelUi") != nullptr, GetParam().pairRow);
    if (GetParam().okRow && GetParam().captions) {
        EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/OkUi/OkBt/Lb").text(), ResourceMgr::GetCapt("ok"));
    }
    if (GetParam().pairRow && GetParam().captions) {
        EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/OkCancelUi/OkBt/Lb").text(), ResourceMgr::GetCapt("ok"));
        EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/OkCancelUi/CancelBt/Lb").text(), ResourceMgr::GetCapt("cancel"));
    }
    EXPECT_EQ(Find("PopupParent/MsgPopup/Frame/TitleLb"), nullptr);  // no title caption
}

INSTANTIATE_TEST_SUITE_P(Buttons, MsgPopupLayoutTest,
                         ::testing::Values(LayoutCase{PopupBtType::kOk, true, false, true},
                                           LayoutCase{PopupBtType::kOkCancel, false, true, true},
                                           LayoutCase{PopupBtType::kNoBtn, false, false, true},
                                           // as the template has them
                                           LayoutCase{PopupBtType::kInvalidDialogType, true, true, false}));

// Drawing order of a widget in the last layout: panel depth, then depth, then tree order.
std::tuple<int, int, int> DrawKey(const engine::UiRoot& root, const engine::SceneObject& object) {
    // The widget is matched by the address of its object, not by name, as names such as Lb occur
    // more than once. Tuples compare from the left, so panel depth decides first: {0, 50, 9} draws
    // below {100, 1, 2}.
    for (const auto& entry : root.widgets())
        if (&entry.widget->gameObject() == &object) return {entry.draw.panelDepth, entry.depth, entry.order};
    ADD_FAILURE() << "not drawn: " << object.name();
    // ADD_FAILURE does not stop the test, so a key of zeros is returned and the caller's
    // comparison still runs.
    return {};
}

TEST_F(PopupManagerTest, ButtonsAndTextsDrawAboveTheFrameAndThePopupAboveTheFade) {
    OpenMsg(PopupBtType::kOkCancel);
    Frames(2);
    // DrawKey reads the layout this root made last, so the frames above must come first.
    const engine::UiRoot& root = *engine::UiRoot::Enabled().front();
    const std::string frame = "PopupParent/MsgPopup/Frame";
    const auto frameKey = DrawKey(root, *Find(frame));
    for (const char* above : {"/ContentLb", "/OkCancelUi/OkBt", "/OkCancelUi/CancelBt"})
        EXPECT_LT(frameKey, DrawKey(root, *Find(frame + above))) << above;
    EXPECT_LT(DrawKey(root, *Find(frame + "/OkCancelUi/OkBt")), DrawKey(root, *Find(frame + "/OkCancelUi/OkBt/Lb")));
    EXPECT_LT(DrawKey(root, *Find("FadeUi/FadeSp")), DrawKey(root, *Find("PopupParent/MsgPopup/Blocker")));
}

TEST_F(PopupManagerTest, ATitleCaptionShowsTheTitleAndAForeignRecordShowsNoText) {
    popups->ShowMsgPopup(PopupBtType::kOk, "confirm_exit", "setting", Record());
    Frame();
    EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/TitleLb").text(), ResourceMgr::GetCapt("setting"));
    popups->ForceHidePopup();
    // A closed popup's object lasts until the end of a frame. Letting it go here makes the same
    // path lead to the second popup afterwards.
    Frame();
    popups->ShowPopup(PopupType::MsgPopup, PopupBtType::kOk, std::make_shared<StrPopupData>("not a message"), Record());
    Frame();
    EXPECT_EQ(LabelAt("PopupParent/MsgPopup/Frame/ContentLb").text(), "");
}

TEST_F(PopupManagerTest, ForceHideClosesEveryPopupWithNoneAndStartsCountingAfresh) {
    OpenMsg();
    OpenMsg();
    OpenMsg();
    Frame();
    popups->ForceHidePopup();
    ASSERT_EQ(results.size(), 3u);
    for (const Result& r : results) EXPECT_EQ(r.type, BtResultType::kNone);
    EXPECT_FALSE(popups->ExistPopup());
    EXPECT_EQ(popups->GetCurPopupCnt(), 0);
    // Closing everything resets the index to 0, unlike closing the last popup by its button, after
    // which the next one got 1. With this popup open the next base depth is 200 again.
    EXPECT_EQ(OpenMsg(), 0);
    EXPECT_EQ(popups->GetCurBaseDepth(PopupType::MsgPopup), 200);
}

TEST_F(PopupManagerTest, LeavingTheSceneClosesThePopupsBeforeTheNextSceneStarts) {
    OpenMsg();
    OpenMsg();
    Frame();
    GameMgr::Instance()->MoveScene("GameScene");
    // The results are checked before another frame runs: MoveScene itself has to close the popups,
    // while their scene still exists.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].type, BtResultType::kNone);
    EXPECT_EQ(results[1].type, BtResultType::kNone);
    Frames(3);
    ASSERT_NE(Find("PopupParent"), nullptr);
    // The manager pointer taken in SetUp is still the one in use after the scene change, and both
    // its index and its depth start afresh.
    EXPECT_EQ(OpenMsg(), 0);
    Frame();
    EXPECT_EQ(MainDepth(*Find("PopupParent/MsgPopup")), 100);
}

TEST_F(PopupManagerTest, ConnectingPopupStaysAboveAllUnlistedAndIsReusedOncePerScene) {
    popups->ShowConnectingPopup(false, "");
    Frame();
    engine::SceneObject* connecting = Find("PopupParent/ConnectingPopup");
    ASSERT_NE(connecting, nullptr);
    EXPECT_EQ(MainDepth(*connecting), PopupManager::kConnectingDepth);
    EXPECT_FALSE(popups->ExistPopup());
    EXPECT_EQ(LabelAt("PopupParent/ConnectingPopup/Frame/ContentLb").text(), ResourceMgr::GetCapt("connecting"));
    EXPECT_EQ(Find("PopupParent/ConnectingPopup/Frame/SubMsgLb"), nullptr);
    EXPECT_EQ(Find("PopupParent/ConnectingPopup/Frame/OkUi"), nullptr);
    EXPECT_EQ(Find("PopupParent/ConnectingPopup/Frame/OkCancelUi"), nullptr);

    BackKey();  // deaf to it; with no listed popup the root asks the exit question instead
    Frame();
    EXPECT_TRUE(Find("PopupParent/ConnectingPopup") != nullptr);
    EXPECT_TRUE(popups->ExistPopup());
    // The connecting popup was shown first but took no index, so the exit question is number 0. It
    // did raise the open count, which goes from 1 to 2 with the question and back to 1 here.
    popups->ForceHidePopup(0);  // the exit question
    results.clear();

    // Hiding keeps the count, so the next popup sits one step deeper.
    popups->HideConnectingPopup();
    Frame();
    EXPECT_EQ(Find("PopupParent/ConnectingPopup"), nullptr);
    OpenMsg();
    Frame();
    EXPECT_EQ(MainDepth(*Find("PopupParent/MsgPopup")), 200);

    popups->ShowConnectingPopup(true, "probe");
    Frame();
    engine::SceneObject* again = Find("PopupParent/ConnectingPopup");
    // Hiding only deactivates the object: Find missed it above, yet showing it again in the same
    // scene brings back the same address.
    EXPECT_EQ(again, connecting);
    EXPECT_EQ(LabelAt("PopupParent/ConnectingPopup/Frame/SubMsgLb").text(),
              ResourceMgr::GetCapt("connecting_by_delay_server"));
    EXPECT_EQ(LabelAt("PopupParent/ConnectingPopup/Frame/ContentLb").text(),
              ResourceMgr::GetCapt("connecting") + "\nprobe");
}

TEST_F(PopupManagerTest, ShowingTheVisibleConnectingPopupOnlyLogs) {
    popups->ShowConnectingPopup(false, "");
    Frame();
    // Taking this line out of the trace leaves only what the second call causes for the checks
    // below.
    EXPECT_EQ(Take("popup_open").size(), 1u);
    popups->ShowConnectingPopup(true, "ignored");
    Frame();
    const auto lines = TakeAll();
    const auto logs = OfKind(lines, "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "ShowConnectingPopup");
    EXPECT_TRUE(OfKind(lines, "popup_open").empty());  // not opened again
    // The second call passed true, which would have shown this label; its absence proves that the
    // arguments were dropped too.
    EXPECT_EQ(Find("PopupParent/ConnectingPopup/Frame/SubMsgLb"), nullptr);
}

TEST_F(PopupManagerTest, EffectPopupScalesInAndClosesItselfWithOk) {
    popups->ShowPopup(PopupType::MsgEffectPopup, PopupBtType::kOk, std::make_shared<MsgEffectPopupData>("Nice!", 2.0f),
                      Record());
    Frame();
    engine::SceneObject* content = Find("PopupParent/MsgEffectPopup/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_GT(content->transform().localScale().x, 1.0f);
    EXPECT_EQ(LabelAt("PopupParent/MsgEffectPopup/Content/ContentLb").text(), "Nice!");
    BackKey();
    EXPECT_TRUE(results.empty());
    // No input follows, so the one result expected after these frames has to come from the popup
    // closing itself.
    Frames(60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].type, BtResultType::kOk);
}

TEST_F(PopupManagerTest, ATypeWithoutATemplateOpensNothingAndCallsNothing) {
    EXPECT_EQ(popups->ShowPopup(PopupType::Invalid, PopupBtType::kOk, nullptr, Record()), -1);
    // No template can exist for a kind past the last one.
    const auto pastTheLast = static_cast<PopupType>(static_cast<int>(PopupType::TutorialPopup) + 1);
    EXPECT_EQ(popups->ShowPopup(pastTheLast, PopupBtType::kOk, nullptr, Record()), -1);
    // A failed open must leave the count alone, or the next popup would sit 100 deeper than it
    // should.
    EXPECT_EQ(popups->GetCurPopupCnt(), 0);
    EXPECT_TRUE(Take("popup_open").empty());
    EXPECT_TRUE(results.empty());
}

TEST_F(PopupManagerTest, CommonUtilShortcutsReachTheManager) {
    // The indices 0 and 1, together with the count of 2 read from `popups`, show that both
    // shortcuts feed the same manager.
    EXPECT_EQ(CommonUtil::ShowMsgPopup(PopupBtType::kOk, "confirm_exit", "", Record()), 0);
    EXPECT_EQ(CommonUtil::ShowPopup(PopupType::MsgPopup, PopupBtType::kOk,
                                    std::make_shared<MsgPopupData>("x", "", false), Record()),
              1);
    EXPECT_EQ(popups->GetCurPopupCnt(), 2);
}

TEST(PopupTypeTest, PathsFollowTheTypeNames) {
    EXPECT_EQ(GetPopupPath(PopupType::MsgPopup), "Prefabs/Ui/Popup/MsgPopup");
    EXPECT_EQ(GetPopupPath(PopupType::TutorialPopup), "Prefabs/Ui/Popup/TutorialPopup");
    EXPECT_EQ(GetPopupPath(PopupType::Invalid), "");
    // A number outside the named types yields the same result as Invalid, so a caller can treat
    // both alike.
    EXPECT_EQ(GetPopupPath(static_cast<PopupType>(11)), "");
}

// The game manager hands the popup manager its context at the first scene change; each
// popup opened from then on works with the one its manager holds.
TEST_F(PopupManagerTest, APopupWorksWithTheContextItsManagerHolds) {
    // Addresses are compared because the manager keeps hold of the context object it was given and
    // does not copy it.
    EXPECT_EQ(&popups->context(), &GameMgr::Instance()->context());
    test::RegisterStandInPopup(runtime, PopupType::FormationPopup);
    const PlayContext handed;
    popups->SetContext(handed);
    ASSERT_GE(popups->ShowPopup(PopupType::FormationPopup, PopupBtType::kOk, nullptr, nullptr), 0);
    const auto* popup = runtime.FindObjectOfType<test::StandInPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->context(), &handed);
    // `handed` is a local that dies with this test body, so the popup using it is closed and the
    // manager is given back the game's own context before that happens.
    popups->ForceHidePopup();
    popups->SetContext(GameMgr::Instance()->context());
}

}  // namespace
}  // namespace og

// The two scene UI roots: the pre-game hand-over, the game root's pages behind the fade, the
// back key on both roots with the exit question, and the banner message.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ResourceMgr.h"
#include "effects/AutoFadeUi.h"
#include "engine/app/Application.h"
#include "engine/ui/UiSprite.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/GameStates.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/PreGameUiCtrl.h"
#include "util/CommonUtil.h"

namespace og {
namespace {

// Counts the calls a page receives, so that a test can tell an opening or closing that did its
// work from one that was skipped.
class CountingPage final : public MainPanelUi {
public:
    int refreshes = 0, registers = 0, unregisters = 0;
    void Refresh() override { ++refreshes; }
    void RegisterEventListener() override { ++registers; }
    void UnregisterEventListener() override { ++unregisters; }
};

// Keeps the callback instead of running it, so the test decides when the banner ends by calling
// done itself.
class FakeBanner final : public IBattleMsgUi {
public:
    VoidCallback done;
    std::string shown;
    void Show(const std::string& color, const std::string& msg, VoidCallback doneCb) override {
        // Color and text are joined in a fixed order, as in "FF0000:Bomb!", so one comparison also
        // catches swapped arguments.
        shown = color + ":" + msg;
        done = std::move(doneCb);
    }
};

// Replaces the root's own reaction to the end of a banner with a count; the base method is not
// called.
class BannerCountingRoot final : public GameUiCtrl {
public:
    int finished = 0;
    void FinishedBattleMsg() override { ++finished; }
};

class UiRootCtrlTest : public test::UiSceneHarness {
protected:
    // Every message popup sits at this same path, so the text is compared with the exit caption to
    // tell the question from any other message. Without a popup the answer is false.
    bool ExitQuestionOpen() {
        const engine::SceneObject* content = Find("PopupParent/MsgPopup/Frame/ContentLb");
        return content && content->GetComponent<engine::Label>()->text() == ResourceMgr::GetCapt("confirm_exit");
    }
    GameStateMgr& states() { return *GameMgr::Instance()->gameStateMgr(); }
};

TEST_F(UiRootCtrlTest, PreGamePlaysTheTitleMusicAndOpensTheLobbyOfTheGameScene) {
    StartGame();
    const auto lines = TakeAll();
    const auto pages = OfKind(lines, "page");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0]["root"], "PreGameUiCtrl");
    EXPECT_EQ(pages[0]["type"], "LoginPageUi");
    const auto sounds = OfKind(lines, "sound");
    // Exactly one sound has started by now, so a second piece of music begun along with the page
    // would fail here.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["id"], "bgm_pregame");
    EXPECT_EQ(GameMgr::Instance()->gameInfo()->gamePageType(), GamePageType::Lobby);
    // The UI root found now has to be the one of the game scene, which shows that the hand-over
    // between the scenes took place.
    ASSERT_NE(CommonUtil::GetUiRoot(), nullptr);
    EXPECT_NE(CommonUtil::GetUiRoot()->gameObject().GetComponent<GameUiCtrl>(), nullptr);
}

TEST_F(UiRootCtrlTest, BackKeyInTheLobbyAsksAndCancellingChangesNothing) {
    StartGame();
    BackKey();
    Frame();
    ASSERT_TRUE(ExitQuestionOpen());
    Click("PopupParent/MsgPopup/Frame/OkCancelUi/CancelBt");
    // Lets the answered popup leave before the list of popups is checked.
    Frames(2);
    EXPECT_FALSE(PopupManager::Instance()->ExistPopup());
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(UiRootCtrlTest, BackKeyDuringPlayPausesAndASecondBackKeyResumes) {
    StartGame();
    // The state is set directly, so that the back key meets a running game without a stage being
    // played.
    states().SetState(GameStates::Playing);
    BackKey();
    // Checked before the next frame: the key itself pauses the game, and the question is looked
    // for only after a frame. Resuming below is just as immediate.
    EXPECT_TRUE(states().IsCurrState(GameStates::Pause));
    Frame();
    ASSERT_TRUE(ExitQuestionOpen());
    BackKey();  // answered by the question itself, not by the root
    EXPECT_TRUE(states().IsCurrState(GameStates::Playing));
    Frames(2);
    EXPECT_FALSE(PopupManager::Instance()->ExistPopup());
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(UiRootCtrlTest, ConfirmingTheExitQuestionQuits) {
    StartGame();
    BackKey();
    Frame();
    Click("PopupParent/MsgPopup/Frame/OkCancelUi/OkBt");
    // No frame runs between the click and this check, so the request to quit is made inside the
    // answer.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(UiRootCtrlTest, WhileAPopupIsListedTheRootIgnoresTheBackKey) {
    StartGame();
    PopupManager::Instance()->ShowPopup(PopupType::MsgPopup, PopupBtType::kOk,
                                        std::make_shared<MsgPopupData>("Busy", "", true), nullptr);
    Frame();
    BackKey();
    Frames(2);
    // A count of 1 shows that "Busy" is still listed and that nothing was added to it. The
    // question would use the same popup path, so the next check goes by the text.
    EXPECT_EQ(PopupManager::Instance()->GetCurPopupCnt(), 1);
    EXPECT_FALSE(ExitQuestionOpen());
}

// A pre-game root without pages stays in its scene, so its own back key can be seen.
TEST_F(UiRootCtrlTest, PreGameRootAsksTheSameQuestionOnTheBackKey) {
    engine::SceneObject& root = runtime.CreateObject("UI Root");
    auto& widgets = root.AddComponent<engine::UiRoot>();
    root.AddComponent<PreGameUiCtrl>().SetUiRoot(widgets);
    // Popups are looked up below an object of this name, so a root built by hand needs one for the
    // question to appear.
    runtime.CreateObject("PopupParent", &root.transform());
    Frame();
    BackKey();
    Frame();
    ASSERT_TRUE(ExitQuestionOpen());
    Click("PopupParent/MsgPopup/Frame/OkCancelUi/CancelBt");
    Frames(2);
    EXPECT_FALSE(engine::Application::quitRequested());
    // The second round shows that a cancelled question leaves the root able to ask again, and that
    // only the confirming button quits.
    BackKey();
    Frame();
    Click("PopupParent/MsgPopup/Frame/OkCancelUi/OkBt");
    EXPECT_TRUE(engine::Application::quitRequested());
}

// A game root built by hand with two counting pages and a fade overlay.
class GamePagesTest : public UiRootCtrlTest {
protected:
    void SetUp() override {
        UiRootCtrlTest::SetUp();
        // Lives until the end of SetUp, so the root, the fade, the pages and the banner are all
        // made and connected within one build scope.
        engine::Runtime::BuildScope build(runtime);
        engine::SceneObject& rootObject = runtime.CreateObject("Root");
        auto& widgets = rootObject.AddComponent<engine::UiRoot>();
        root = &rootObject.AddComponent<BannerCountingRoot>();
        root->SetUiRoot(widgets);
        engine::SceneObject& fadeObject = runtime.CreateObject("FadeUi", &rootObject.transform());
        auto& sheet = fadeObject.AddComponent<engine::UiSprite>();
        fade = &fadeObject.AddComponent<AutoFadeUi>();
        // The fade has to be given the sprite it works on; here that sprite sits on the same
        // object.
        fade->SetFadeSprite(&sheet);
        root->SetFadeUi(*fade);
        stage = &Page(rootObject, "Stage", GamePageType::Stage);
        lobby = &Page(rootObject, "Lobby", GamePageType::Lobby);
        engine::SceneObject& bannerObject = runtime.CreateObject("Banner", &rootObject.transform());
        banner = &bannerObject.AddComponent<FakeBanner>();
        root->SetBattleMsgUi(*banner);
    }
    // Makes a page as a child object and registers it with the root under its type, so SetUp has
    // to create the root before the first call.
    CountingPage& Page(engine::SceneObject& parent, const std::string& name, GamePageType type) {
        auto& page = runtime.CreateObject(name, &parent.transform()).AddComponent<CountingPage>();
        root->AddPage(type, page);
        return page;
    }

    // Plain pointers to components that live on the runtime's objects; the fixture does not own or
    // delete them.
    BannerCountingRoot* root = nullptr;
    AutoFadeUi* fade = nullptr;
    CountingPage* stage = nullptr;
    CountingPage* lobby = nullptr;
    FakeBanner* banner = nullptr;
};

TEST_F(GamePagesTest, FirstFrameClosesEveryPageAndOpensTheRecordedOne) {
    Frame();
    // The object was created as "Root", so the new name comes from the root component during its
    // first frame.
    EXPECT_EQ(root->gameObject().name(), "UI Root");
    EXPECT_EQ(root->currentPageType(), GamePageType::Stage);  // a new player's records
    EXPECT_TRUE(stage->opened());
    EXPECT_TRUE(stage->gameObject().activeSelf());
    // Opening refreshes the page exactly once, and the tests below build on this count.
    EXPECT_EQ(stage->refreshes, 1);
    EXPECT_FALSE(lobby->opened());
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    EXPECT_TRUE(fade->Fading());
    const auto pages = Take("page");
    ASSERT_EQ(pages.size(), 1u);
    // The logged name is the one of the base class, although the component here is a
    // BannerCountingRoot.
    EXPECT_EQ(pages[0]["root"], "GameUiCtrl");
    EXPECT_EQ(pages[0]["type"], "Stage");
}

TEST_F(GamePagesTest, APageChangeDuringTheOpeningFadeIsDropped) {
    Frame();
    // One frame has run, so the opening fade is still going on. After 60 more frames the stage is
    // still there, which shows that the request was dropped and not kept for later.
    root->ChangePageUi(false, GamePageType::Lobby);
    Frames(60);
    EXPECT_EQ(root->currentPageType(), GamePageType::Stage);
    EXPECT_FALSE(lobby->opened());
}

TEST_F(GamePagesTest, APageChangeHappensOnceTheOverlayCovers) {
    Frames(40);  // the opening fade is over
    ASSERT_FALSE(fade->Fading());
    // The root closes its pages on the first frame, which may already have counted, so only the
    // difference made by this change is compared.
    const int unregisters = stage->unregisters;
    root->ChangePageUi(false, GamePageType::Lobby);
    // At 60 frames per second this is about 0.17 s, still short of the 0.25 s that the overlay
    // needs, so the old page has to stay. Ten more frames make about 0.33 s and the change is
    // done.
    Frames(10);
    EXPECT_EQ(root->currentPageType(), GamePageType::Stage);
    Frames(10);  // 0.25 s of cover have passed
    EXPECT_EQ(root->currentPageType(), GamePageType::Lobby);
    EXPECT_TRUE(lobby->opened());
    EXPECT_FALSE(stage->opened());
    EXPECT_EQ(stage->unregisters, unregisters + 1);
    EXPECT_LT(fade->fadeSprite()->alpha(), 0.02f);  // a change during play is not dimmed
}

TEST_F(GamePagesTest, OpeningAnOpenPageOrClosingAClosedOneDoesNothing) {
    Frame();
    // The stage is already open, so a second call must not refresh it or register its listeners
    // again; a double registration would make it react twice to an event.
    stage->OpenUi();
    EXPECT_EQ(stage->refreshes, 1);
    EXPECT_EQ(stage->registers, 1);
    // Taken after the first frame, whose closing of the pages may already have counted here.
    const int unregisters = lobby->unregisters;
    lobby->CloseUi(GamePageType::Stage);
    EXPECT_EQ(lobby->unregisters, unregisters);
}

TEST_F(GamePagesTest, APageTypeWithoutAPageIsAnErrorAndThePageStays) {
    Frame();
    // Empties the log of the first frame, so that the one line counted below comes from the
    // refused change.
    Take("log");
    root->RefreshMainPanelUi(GamePageType::CollectionStage);
    EXPECT_EQ(root->currentPageType(), GamePageType::Stage);
    EXPECT_TRUE(stage->opened());
    const auto logs = Take("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
    // The two ways of asking differ: changing to a type without a page logs an error and goes on,
    // while fetching such a page throws.
    EXPECT_THROW(root->GetPage(GamePageType::Relic), std::out_of_range);
}

TEST_F(GamePagesTest, TheBannerHidesItselfAndCallsBackOnceWhenItEnds) {
    Frame();
    int finishes = 0;
    // The root takes the message before the color, but hands them to the banner with the color
    // first. The callback it passes on is its own: when it runs, the banner object is hidden, the
    // caller's callback is run and FinishedBattleMsg is called.
    root->UpdateBattleMsgUi(true, "Bomb!", "FF0000", [&] { ++finishes; });
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->shown, "FF0000:Bomb!");
    ASSERT_TRUE(banner->done);
    banner->done();
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(root->finished, 1);

    // Cleared so that a Show during the next call would be noticed. Switching the banner off must
    // neither show it nor run the callback it is given, so the count stays at 1.
    banner->done = nullptr;
    root->UpdateBattleMsgUi(false, "", "", [&] { ++finishes; });
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FALSE(banner->done);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace og

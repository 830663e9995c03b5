// The lobby in the running game: what it shows at start-up, the exit question, the rank
// before and after signing in through the ranking button, the shop's close, and the
// house-ad banner (a request per visit while online, none offline, the GIF and its link
// end to end against a local emulator).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effects/GifImageWidget.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBannerView.h"
#include "engine/services/LeaderboardStore.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/GameMgr.h"
#include "gameplay/GameStateMgr.h"
#include "services/AwsComponent.h"
#include "services/AwsSettings.h"
#include "services/ServicesConfig.h"
#include "state/GameInfo.h"
#include "support/HouseAdsEmulator.h"
#include "support/HttpTestServer.h"
#include "support/StandInPopup.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/LobbyUi.h"

namespace og {
namespace {

// Plays through the lobby of the started game with clicks, the back key and page changes, and
// reads the outcome from label texts, trace lines and the recorded links. The base fixture
// prepares services and leaves the start to each test, so that connection, popups, scores or cloud
// settings can be changed first. Stepping a frame also pumps the platform services, and waits on
// loopback servers let real time pass as well. The second fixture adds an emulated cloud and a
// file server so that a whole house ad can load and play.
constexpr float kFrame = 1.0f / 60.0f;
// Has to outlast the page fade, because a click on Go while the fade runs is ignored.
constexpr int kOpeningFadeFrames = 40;

// Online is stood for by a local network connection. The lobby looks at this value on a visit, so
// a change shows after the next one.
void SetOnline(bool online) {
    engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                        : engine::NetworkReachability::NotReachable);
}

class LobbyUiTest : public test::UiSceneHarness {
protected:
    // Services get a database in the fixture's own folder, so scores start from an empty board and
    // do not leak between tests. The launcher records a link and reports success instead of
    // opening a browser.
    void SetUp() override {
        UiSceneHarness::SetUp();
        engine::ServiceSettings services;
        services.databasePath = _data.path() / "services.sqlite";
        engine::PlatformServices::Configure(services);
        engine::Application::SetIdentity("com.example.orbitguard", "1.0");
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        });
    }
    // Tests that look at the very first moments call StartGame themselves, since this one returns
    // after the fade.
    void Start() {
        StartGame();
        Ticks(kOpeningFadeFrames);
    }
    // Frames with the platform services pumped, as the main loop does.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            engine::PlatformServices::Frame(kFrame);
        }
    }
    // Real time passes too, for replies from servers on the loopback.
    void TicksUntil(const std::function<bool()>& done, int seconds = 15) {
        // A steady clock bounds the wait, so a server that does not answer cannot hang the run.
        // Nothing is reported when the time runs out: the caller has to check its condition
        // afterwards. A condition that already holds returns without a single tick.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            Ticks(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A missing object gives a text naming its path, so a comparison fails with a readable message
    // instead of reading through null.
    std::string Text(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        return object ? object->GetComponent<engine::Label>()->text() : "<missing " + path + ">";
    }
    static GameInfo& Info() { return *GameMgr::Instance()->gameInfo(); }
    static GameUiCtrl& Root() { return *dynamic_cast<GameUiCtrl*>(GameMgr::Instance()->gameUi()); }
    LobbyUi& Lobby() { return *Find("Lobby")->GetComponent<LobbyUi>(); }
    engine::Button& Banner() { return *Find("Lobby/HouseAdsBt")->GetComponent<engine::Button>(); }
    // The house-ad box's own frame: drawn only around a loaded house ad.
    float BannerBoxAlpha() { return Find("Lobby/HouseAdsBt")->GetComponent<engine::UiSprite>()->alpha(); }
    // Leaves the lobby for the stage page and comes back, both at once.
    void Revisit() {
        Root().RefreshMainPanelUi(GamePageType::Stage);
        Root().RefreshMainPanelUi(GamePageType::Lobby);
    }
    // Counting also uses up the post lines, of other events too, so a second call sees only what
    // was posted since the first.
    int Posts(std::string_view evt) {
        int count = 0;
        for (const auto& line : Take("post")) count += line["evt"] == evt ? 1 : 0;
        return count;
    }

    std::vector<std::string> openedUrls;

private:
    test::TempDir _data;
};

TEST_F(LobbyUiTest, StartUpOpensTheLobbyWithTheRecordsAndAnIdlePlay) {
    StartGame();
    const auto pages = Take("page");
    ASSERT_FALSE(pages.empty());
    // The last page line counts, as start-up may have traced others before it.
    EXPECT_EQ(pages.back()["type"], "Lobby");
    EXPECT_EQ(pages.back()["root"], "GameUiCtrl");
    EXPECT_TRUE(GameMgr::Instance()->gameStateMgr()->IsCurrState(GameStates::Idle));
    // Expected texts come from the game's own records, not fixed numbers, so the test does not
    // depend on the starting values.
    EXPECT_EQ(Text("Lobby/MoneyLb"), std::to_string(Info().invenInfo().Money()));
    EXPECT_EQ(Text("Lobby/BestScoreLb"), std::to_string(Info().accountInfo().Score()));
    EXPECT_EQ(Text("Lobby/BestScoreTitleLb"), "Best Score");
    EXPECT_EQ(Text("Lobby/TutorialBt/Lb"), "Tutorial");
    EXPECT_EQ(Text("Lobby/RankingLb"), "?");
    for (const char* button : {"GoBt", "TutorialBt", "CollectionBt", "RankingBt", "OptionBt", "HouseAdsBt"})
        EXPECT_NE(Find(std::string("Lobby/") + button), nullptr) << button;
}

// On a 9:16 screen the window's ad banner covers the bottom edge; every button stays above it.
TEST_F(LobbyUiTest, EveryButtonSitsAboveTheAdBanner) {
    StartGame();
    // The window and the design size are equal here, so the screen fills it without bars.
    const engine::Letterbox screen = engine::Letterbox::Fit(1080, 1920, 1080, 1920);
    const float bannerTop = engine::SdlBannerView::Strip(screen, engine::AdPosition::Bottom).h;
    engine::UiRoot* root = engine::UiRoot::Enabled().front();
    for (const char* button : {"GoBt", "TutorialBt", "CollectionBt", "RankingBt", "OptionBt", "HouseAdsBt"}) {
        const engine::SceneObject* object = Find(std::string("Lobby/") + button);
        ASSERT_NE(object, nullptr) << button;
        const engine::Rect rect = object->GetComponent<engine::Widget>()->RootRect();
        // Screen y counts upwards from the bottom, which is why the strip's height serves as its
        // top edge. The rectangle's own x and y are its lower corner, so a button passes when its
        // lowest edge clears the strip.
        EXPECT_GT(root->camera().UiToScreen({rect.x, rect.y}).y, bannerTop) << button;
    }
}

TEST_F(LobbyUiTest, GoldAndBestScoreRedrawOnUpdateUi) {
    Start();
    // No event is pushed by the test: adding money must by itself lead to the redraw within two
    // ticks.
    Info().invenInfo().AddMoney(250);
    Ticks(2);
    EXPECT_EQ(Text("Lobby/MoneyLb"), std::to_string(Info().invenInfo().Money()));
    // Guards against both sides of the comparison above agreeing on an amount that was not added.
    EXPECT_GE(Info().invenInfo().Money(), 250);
}

TEST_F(LobbyUiTest, TheBackKeyAsksToQuitAndASecondOneCancels) {
    Start();
    // Clears the start-up trace, so the popup counts below start from zero.
    TakeAll();
    BackKey();
    Ticks(1);
    const auto opened = Take("popup_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["type"], "MsgPopup");
    EXPECT_EQ(opened[0]["depth"], 100);
    EXPECT_EQ(Text("PopupParent/MsgPopup/Frame/ContentLb"), "Do you want to quit the game?");
    // With the question open, the same key answers it, and the popup closes with the cancel result
    // while the game stays idle.
    BackKey();
    Ticks(1);
    const auto closed = Take("popup_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["result"], "kCancel");
    EXPECT_TRUE(GameMgr::Instance()->gameStateMgr()->IsCurrState(GameStates::Idle));
}

TEST_F(LobbyUiTest, TheRankIsUnknownUntilTheRankingButtonSignsIn) {
    auto& board = *engine::PlatformServices::leaderboardStore();
    const std::string id = ServicesConfig::Get().leaderboardId;
    // The rivals score 900, 800 and 700. The local player's 650 therefore ranks fourth, and the
    // 1000 submitted later ranks first.
    for (int i = 0; i < 3; ++i) board.Submit(id, "rival" + std::to_string(i), "Rival", 900 - i * 100);
    board.Submit(id, "local-player", "Pilot", 650);
    Start();
    Ticks(60);
    EXPECT_EQ(Text("Lobby/RankingLb"), "?");  // not signed in: the board is not even loaded

    // The button signs in and then loads the board; the ticks let both finish before the label is
    // read.
    Click("Lobby/RankingBt");
    Ticks(120);
    EXPECT_EQ(Text("Lobby/RankingLb"), "4");

    // Signed in now, each visit reloads the board.
    board.Submit(id, "local-player", "Pilot", 1000);
    Revisit();
    Ticks(60);
    EXPECT_EQ(Text("Lobby/RankingLb"), "1");
}

TEST_F(LobbyUiTest, ClosingTheShopAnyWayRedrawsThePlayFieldOnce) {
    test::RegisterStandInPopup(runtime, PopupType::StoreInfoPopup);
    Start();
    // The popup is closed once with each result. The none case goes through the manager's forced
    // hide, which takes no result, so that way out is covered as well.
    for (BtResultType result : {BtResultType::kOk, BtResultType::kCancel, BtResultType::kNone}) {
        Take("post");
        Click("Lobby/CollectionBt");
        Ticks(1);
        engine::SceneObject* shop = Find("PopupParent/StoreInfoPopup");
        ASSERT_NE(shop, nullptr);
        // Opening the shop must not redraw the field. This check also uses up the posts so far, so
        // the count after closing holds nothing older.
        EXPECT_EQ(Posts("UpdateSpriteShipAndPlanet"), 0) << BtResultName(result);
        if (result == BtResultType::kNone)
            PopupManager::Instance()->ForceHidePopup();
        else
            shop->GetComponent<Popup>()->ProcHide(result);
        Ticks(3);
        EXPECT_EQ(Posts("UpdateSpriteShipAndPlanet"), 1) << BtResultName(result);
    }
}

TEST_F(LobbyUiTest, PopupsNotYetBuiltAreReportedNotOpened) {
    for (PopupType type : {PopupType::StoreInfoPopup, PopupType::OptionLobbyPopup})
        test::RegisterBrokenPopup(runtime, type);
    Start();
    for (const char* button : {"Lobby/CollectionBt", "Lobby/OptionBt"}) {
        // Empties the log trace, so a report from the first button cannot pass for one from the
        // second.
        Take("log");
        Click(button);
        Ticks(1);
        bool reported = false;
        for (const auto& line : Take("log"))
            reported = reported || line["text"].get<std::string>().find("has no popup") != std::string::npos;
        EXPECT_TRUE(reported) << button;
        EXPECT_FALSE(PopupManager::Instance()->ExistPopup()) << button;
    }
}

TEST_F(LobbyUiTest, GoAndTutorialStartTheRoundOnTheStagePage) {
    struct Case {
        const char* button;
        bool tutorial;
    };
    Start();
    // Both cases share one started game, so each pass has to end back in the lobby. The tutorial
    // case runs second, after a round that left the flag false.
    for (const Case& c : {Case{"Lobby/GoBt", false}, Case{"Lobby/TutorialBt", true}}) {
        Take("page");
        Click(c.button);
        // Checked before any tick: the click itself changes the state, the tutorial flag and the
        // page type, while the page line is read after the fade.
        EXPECT_TRUE(GameMgr::Instance()->gameStateMgr()->IsCurrState(GameStates::TransToPlay)) << c.button;
        EXPECT_EQ(Info().IsTutorial, c.tutorial) << c.button;
        EXPECT_EQ(Info().gamePageType(), GamePageType::Stage);
        Ticks(40);
        const auto pages = Take("page");
        ASSERT_EQ(pages.size(), 1u) << c.button;
        EXPECT_EQ(pages[0]["type"], "Stage");
        GameMgr::Instance()->PushEventMsg(EventMsg(GameEventType::GoToLobby));
        // Waits out the fade back to the lobby; without it the next case's click would be ignored.
        Ticks(40);
        ASSERT_EQ(Root().currentPageType(), GamePageType::Lobby);
    }
}

TEST_F(LobbyUiTest, GoDuringThePageFadeIsIgnored) {
    StartGame();  // the opening fade still runs
    Click("Lobby/GoBt");
    // Long enough for the fade to end, so a click that was merely put off, not dropped, would have
    // started the round by now.
    Ticks(60);
    EXPECT_TRUE(GameMgr::Instance()->gameStateMgr()->IsCurrState(GameStates::Idle));
    EXPECT_EQ(Root().currentPageType(), GamePageType::Lobby);
}

// A web server that answers every call with something that is no credential: each house-ad
// request ends in its first call, which the server counts.
TEST_F(LobbyUiTest, EachVisitOnlineAsksForAHouseAdAndOfflineNoneWithTheBannerDisabled) {
    test::HttpTestServer web;
    if (!web.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
    AwsSettings settings = AwsSettings::Get();
    // Set before the start, because the lobby makes its first request as it opens.
    settings.cognitoEndpoint = web.url("/echo");
    AwsSettings::Set(settings);
    Start();
    ASSERT_NE(GameMgr::Instance()->Aws(), nullptr);
    // Waits until the client has no call under way, so the server's count is final when it is
    // read.
    const auto settle = [&] { TicksUntil([&] { return GameMgr::Instance()->Aws()->http().pending() == 0; }); };
    settle();
    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_TRUE(Banner().interactable());

    struct Case {
        bool online;
        size_t requestsAfter;
    };
    // The counts are running totals. The opening visit made 1, two online visits bring it to 2 and
    // 3, the offline one leaves it at 3, and coming back online makes it 4 and enables the banner
    // again.
    for (const Case& c : {Case{true, 2}, Case{true, 3}, Case{false, 3}, Case{true, 4}}) {
        SetOnline(c.online);
        Revisit();
        settle();
        EXPECT_EQ(web.requests().size(), c.requestsAfter) << c.online;
        EXPECT_EQ(Banner().interactable(), c.online);
    }
    EXPECT_TRUE(Lobby().url().empty());  // no lookup succeeded: no link to open
}

TEST_F(LobbyUiTest, OfflineAtStartThereIsNoHouseAdClient) {
    SetOnline(false);
    Start();
    // The client is not created when the game starts without a connection, so code that reaches
    // for it has to expect null.
    EXPECT_EQ(GameMgr::Instance()->Aws(), nullptr);
    EXPECT_FALSE(Banner().interactable());
    EXPECT_FLOAT_EQ(BannerBoxAlpha(), 0.0f) << "no empty box without a house ad";
    // The banner is disabled, so the click must not reach the launcher.
    Click("Lobby/HouseAdsBt");
    EXPECT_TRUE(openedUrls.empty());
}

// moto as the house-ads cloud, holding one other app whose GIF the loopback server sends.
class LobbyBannerTest : public LobbyUiTest {
protected:
    // Skips the test when the emulator or the web server cannot run. The cloud is filled and the
    // settings are changed before the test body starts the game, so the lobby's first request
    // already goes to the emulator.
    void SetUp() override {
        LobbyUiTest::SetUp();
        _moto = test::StartMoto(_cloudDir);
        if (!_moto)
            GTEST_SKIP() << "moto_server is not installed (pip install 'moto[server]'); skipping the banner runs";
        if (!bucket.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
        const std::string base = _moto->base();
        const std::string pool = test::CreateHouseAdsCloud(base);
        ASSERT_FALSE(pool.empty());
        // The group lists this game beside the other app, but only starfall gets an ad item, so
        // the link expected later ends in starfall.
        test::PutItem(base, "HouseAdsGrp", test::AppList({"orbitguard", "starfall"}));
        test::PutItem(base, "HouseAds", test::AdItem("starfall", kGif));
        AwsSettings settings = AwsSettings::Get();
        settings.region = test::kEmulatorRegion;
        settings.identityPoolId = pool;
        // One emulator answers both the identity and the table calls, so both endpoints are the
        // same address.
        settings.cognitoEndpoint = settings.dynamoDbEndpoint = base + "/";
        AwsSettings::Set(settings);
        SetBucket("/file?path=");
    }
    // The bucket's base: a path of the loopback server followed by the GIF's file path.
    void SetBucket(const std::string& path) {
        // Works on a copy of the current settings, so the other values stay. It may be called
        // again while the game runs, to send the next GIF load elsewhere.
        AwsSettings settings = AwsSettings::Get();
        settings.houseAdsBucketUrl = bucket.url(path);
        AwsSettings::Set(settings);
    }
    const GifImageWidget& Player() { return *Find("Lobby/HouseAdsBt/GifImage")->GetComponent<GifImageWidget>(); }
    // Returns on a timeout as well, so the tests check the state again after calling it.
    void WaitFor(GifImageWidget::State state) {
        TicksUntil([&] { return Player().nowState() == state; });
    }

    inline static const std::string kGif = std::string(ORBITGUARD_TESTDATA_DIR) + "/gif/valid/anim-gr.gif";
    test::HttpTestServer bucket;

private:
    test::TempDir _cloudDir;
    std::unique_ptr<test::LocalServer> _moto;
};

TEST_F(LobbyBannerTest, TheBannerPlaysTheAdsGifAndOpensItsStorePage) {
    Start();
    Click("Lobby/HouseAdsBt");  // nothing has arrived yet: no link to open
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_FLOAT_EQ(BannerBoxAlpha(), 0.0f);
    WaitFor(GifImageWidget::State::Playing);
    ASSERT_EQ(Player().nowState(), GifImageWidget::State::Playing);
    // Gives the lobby a tick to draw the box after the player has changed to playing.
    Ticks(1);
    EXPECT_FLOAT_EQ(BannerBoxAlpha(), 1.0f) << "the box shows around the playing ad";
    EXPECT_EQ(Player().frameCount(), 2u);
    EXPECT_EQ(Lobby().url(), "https://play.example.com/starfall");

    Click("Lobby/HouseAdsBt");
    // Exactly one link: the click made before the ad arrived added nothing to the list.
    EXPECT_EQ(openedUrls, std::vector<std::string>{"https://play.example.com/starfall"});
}

TEST_F(LobbyBannerTest, LeavingTheLobbyDuringAGifLoadLetsTheNextVisitLoadAgain) {
    // The server holds its reply back for two seconds, which keeps the player in its loading state
    // long enough to leave the page during it.
    SetBucket("/slow?s=2&path=");
    Start();
    WaitFor(GifImageWidget::State::Loading);
    ASSERT_EQ(Player().nowState(), GifImageWidget::State::Loading);
    // Only loads begun from now on use the quick path; the slow one is still under way when the
    // page changes. The new visit must not be held up by it.
    SetBucket("/file?path=");
    Revisit();
    WaitFor(GifImageWidget::State::Playing);
    EXPECT_EQ(Player().nowState(), GifImageWidget::State::Playing);
}

}  // namespace
}  // namespace og

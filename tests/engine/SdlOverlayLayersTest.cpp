// The layers the desktop window draws over the UI: the banner strip at its edge, the
// sign-in prompt and the leaderboard screen, read back from the renderer, with what each keeps from the game.

#include <gtest/gtest.h>

#include <optional>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlBannerView.h"
#include "engine/backend/sdl/SdlLeaderboardView.h"
#include "engine/backend/sdl/SdlSignInView.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServices.h"
#include "engine/services/LeaderboardStore.h"
#include "engine/services/MobileAds.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceTexts.h"
#include "support/ServiceHarness.h"

namespace enginetest {
namespace {

using engine::AdPosition;
using engine::GameServices;

// Runs the desktop backend over simulated ad, sign-in and leaderboard services and reads pixels
// back to see which layer is on top. A test asks a service for something, calls services.Pump so
// that the answer arrives, then calls Frame, which hands the queued SDL events to the runtime and
// draws. After that it can check both the picture and whether the press or key reached the game's
// input. The service state is reached through statics, so the fixtures set it up again for each
// test. The leaderboard fixture builds on the overlay one by signing in and filling a board.
constexpr Rgb kBanner{237, 237, 245};
// The fill of the sign-in accept button and of the leaderboard's close button. Finding it just
// inside a button's corner stands for "this layer is drawn".
constexpr Rgb kButton{217, 217, 230};

// A 540 × 960 window: the picture fills it, so window, output and picture pixels agree.
class SdlOverlayLayersTest : public ::testing::Test {
protected:
    // The connection state is set through a static, and the offline test switches it off, so each
    // test starts by switching it on.
    void SetUp() override { og::test::ServiceHarness::SetOnline(true); }

    // Events are pumped before rendering, so what a press changes is already in the picture
    // returned for the same frame. The pixels are read straight from the renderer, with no
    // screenshot file between.
    RenderedFrame Frame() {
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
        backend.Render(rt);
        return RenderedFrame(backend.renderer());
    }
    // Puts the press in SDL's queue, where it waits until the next Frame pumps it. Coordinates are
    // window pixels, which match the picture's pixels at this window size.
    static void Press(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void PressAt(const SDL_FRect& r) { Press(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2)); }
    // The position stays zero from the initialiser; what counts here is that the button comes up,
    // so a later press starts from an unheld pointer.
    static void Release() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
    }
    static void PressEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }

    // Members are built in this order and destroyed in reverse, so the drivers are in place before
    // the backend is created and outlive it.
    DummyDrivers drivers;
    engine::Runtime rt;
    // With no ready answer in the settings, Authenticate leads to a prompt that stays up until a
    // button, Escape or AnswerSignInPrompt settles it.
    og::test::ServiceHarness services{[] {
        engine::ServiceSettings s;
        s.signInAnswer = std::nullopt;  // the player answers
        return s;
    }()};
    engine::SdlBackend backend;
};

// The strip's height is 0.15625 of the picture's width: 540 gives 84.375 and 405 gives 63.28125.
// For 1280 that would be 200, so the limit of a tenth of the height applies, 72 of 720.
TEST(SdlBannerViewStrip, KeepsTheBannerShapeAcrossThePictureButAtMostATenthOfItsHeight) {
    struct Case {
        int outputWidth, outputHeight, screenWidth, screenHeight;
        AdPosition position;
        SDL_FRect strip;
    };
    // In the pillarboxed case the scale is 720 / 1920 = 0.375, so the picture is 405 wide. The
    // space left is 875, half of it 437.5, and the left edge drops to 437.
    const Case cases[] = {
        {540, 960, 1080, 1920, AdPosition::Bottom, {0, 960 - 84.375f, 540, 84.375f}},
        {540, 960, 1080, 1920, AdPosition::Top, {0, 0, 540, 84.375f}},
        // Pillarboxed: the strip spans the picture (whole-pixel left edge), not the window.
        {1280, 720, 1080, 1920, AdPosition::Bottom, {437, 720 - 63.28125f, 405, 63.28125f}},
        // A wide picture would give the banner 200 pixels; a tenth of 720 is the most.
        {1280, 720, 1920, 1080, AdPosition::Bottom, {0, 648, 1280, 72}},
    };
    for (const Case& c : cases) {
        const auto box = engine::Letterbox::Fit(c.outputWidth, c.outputHeight, c.screenWidth, c.screenHeight);
        const SDL_FRect s = engine::SdlBannerView::Strip(box, c.position);
        EXPECT_FLOAT_EQ(s.x, c.strip.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_FLOAT_EQ(s.y, c.strip.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_FLOAT_EQ(s.w, c.strip.w) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_FLOAT_EQ(s.h, c.strip.h) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST_F(SdlOverlayLayersTest, ALoadedBannerShowsAtItsEdgeOnlyOnceLoaded) {
    for (const AdPosition position : {AdPosition::Bottom, AdPosition::Top}) {
        // The strip is about 84 pixels high, so at the bottom it covers rows from 876 on and at
        // the top rows down to 84. Rows 920 and 40 each lie well inside one and far from the
        // other.
        const int inside = position == AdPosition::Bottom ? 920 : 40;
        const int outside = position == AdPosition::Bottom ? 40 : 920;
        engine::BannerView banner("unit", position);
        banner.LoadAd();
        // LoadAd has been called but no service time has passed, so the banner must not be drawn
        // yet.
        EXPECT_FALSE(Near(Frame().At(20, inside), kBanner)) << "nothing before it loads";
        services.Pump(1.0);
        ASSERT_EQ(engine::BannerView::onScreen(), &banner);
        const RenderedFrame shown = Frame();
        EXPECT_TRUE(Near(shown.At(20, inside), kBanner));
        // Probes near both side edges of the 540-pixel picture show that the strip spans its
        // width.
        EXPECT_TRUE(Near(shown.At(520, inside), kBanner));
        EXPECT_FALSE(Near(shown.At(20, outside), kBanner));
        EXPECT_FALSE(Near(shown.At(270, 480), kBanner));
        banner.Destroy();
        EXPECT_FALSE(Near(Frame().At(20, inside), kBanner)) << "nor once destroyed";
    }
}

TEST_F(SdlOverlayLayersTest, OfflineNoBannerIsDrawn) {
    og::test::ServiceHarness::SetOnline(false);
    engine::BannerView banner("unit", AdPosition::Bottom);
    banner.LoadAd();
    // Five times the wait that is enough online, so a missing banner cannot be put down to a slow
    // load.
    services.Pump(5.0);
    EXPECT_EQ(engine::BannerView::onScreen(), nullptr);
    EXPECT_FALSE(Near(Frame().At(20, 920), kBanner));
}

TEST_F(SdlOverlayLayersTest, APressOnTheBannerStaysWithItAndOneAboveReachesTheGame) {
    engine::BannerView banner("unit", AdPosition::Bottom);
    banner.LoadAd();
    services.Pump(1.0);
    // The strip begins at row 875.6: 920 is inside it and 860, pressed next, is some 15 pixels
    // above.
    Press(270, 920);
    Frame();
    EXPECT_FALSE(rt.input().pointer().held()) << "the banner takes its presses";
    Press(270, 860);
    Frame();
    EXPECT_TRUE(rt.input().pointer().held()) << "just above the strip is the game's";
    Release();
    Frame();
}

TEST_F(SdlOverlayLayersTest, TheSignInPromptShowsWhileItWaitsAndKeepsInputFromTheGame) {
    const SDL_FRect accept = engine::SdlSignInView::AcceptButton(backend.letterbox());
    // Three pixels in from the corner is on the button's fill but away from the label.
    const auto buttonCorner = [&](const RenderedFrame& f) {
        return f.At(static_cast<int>(accept.x + 3), static_cast<int>(accept.y + 3));
    };
    EXPECT_FALSE(Near(buttonCorner(Frame()), kButton)) << "no prompt yet";
    GameServices::Activate();
    // Starts empty so that "not answered yet" differs from "declined": the comparison with false
    // below fails if the callback never ran.
    std::optional<bool> result;
    GameServices::Authenticate([&](bool ok) { result = ok; });
    // The prompt comes up during this pump, not inside the Authenticate call.
    services.Pump(1.0);
    ASSERT_TRUE(GameServices::signInPromptVisible());
    const RenderedFrame shown = Frame();
    EXPECT_TRUE(Near(buttonCorner(shown), kButton));
    EXPECT_LT(shown.At(20, 20).r + shown.At(20, 20).g + shown.At(20, 20).b, 30) << "the game is covered";

    // This point is on the prompt's backdrop, away from its buttons, so the press must be
    // swallowed without answering.
    Press(20, 20);
    PressEscape();  // pushed after the press: it answers on the same frame
    Frame();
    EXPECT_FALSE(rt.input().pointer().held()) << "presses stay with the prompt";
    EXPECT_FALSE(rt.input().GetKeyDown(engine::Key::Escape)) << "so does the back key";
    EXPECT_FALSE(GameServices::signInPromptVisible()) << "which answers it";
    // Escape has closed the prompt, and this pump gives the callback time to run before its result
    // is checked.
    services.Pump(1.0);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(GameServices::isAuthenticated());
    EXPECT_FALSE(Near(buttonCorner(Frame()), kButton)) << "gone once answered";
}

TEST_F(SdlOverlayLayersTest, APressOnSignInSignsInAndOneOnNotNowDoesNot) {
    struct Case {
        bool accept;
    };
    // Declined first: once signed in, no prompt is shown again.
    for (const Case c : {Case{false}, Case{true}}) {
        GameServices::Activate();
        std::optional<bool> result;
        GameServices::Authenticate([&](bool ok) { result = ok; });
        services.Pump(1.0);
        ASSERT_TRUE(GameServices::signInPromptVisible());
        const engine::Letterbox& box = backend.letterbox();
        // Presses the centre of the button under test; the rectangles come from the same letterbox
        // the view draws with, so they follow the picture.
        PressAt(c.accept ? engine::SdlSignInView::AcceptButton(box) : engine::SdlSignInView::DeclineButton(box));
        Frame();
        EXPECT_FALSE(rt.input().pointer().held());
        // Lets the button up before the next pass, which presses again in the same runtime.
        Release();
        Frame();
        services.Pump(1.0);
        EXPECT_EQ(result, c.accept);
        EXPECT_EQ(GameServices::isAuthenticated(), c.accept);
        EXPECT_FALSE(GameServices::signInPromptVisible());
    }
}

// Signed in, with the local player third of twelve on "board".
class SdlLeaderboardViewTest : public SdlOverlayLayersTest {
protected:
    void SetUp() override {
        SdlOverlayLayersTest::SetUp();
        engine::ServiceSettings settings;
        settings.signInAnswer = std::nullopt;
        settings.databasePath = services.dir.path() / "prefs.sqlite";
        // Replaces the harness's settings with ones that name a database in its temporary folder.
        // Activation and sign-in follow because they must act on the newly configured services,
        // and the store is fetched last for the same reason.
        engine::PlatformServices::Configure(std::move(settings));
        GameServices::Activate();
        // The empty callback is enough here: the outcome is asserted through AnswerSignInPrompt
        // instead.
        GameServices::Authenticate({});
        services.Pump(1.0);
        ASSERT_TRUE(GameServices::AnswerSignInPrompt(true));
        services.Pump(1.0);
        engine::LeaderboardStore& store = *engine::PlatformServices::leaderboardStore();
        // Rivals score 1000, 990, 980 and so on down to 890. The player's 985 falls between the
        // second and the third of them, which makes rank 3.
        for (int i = 0; i < 12; ++i)
            store.Submit("board", std::string("p") + std::to_string(i), std::string("Rival ") + std::to_string(i),
                         1000 - 10 * i);
        store.Submit("board", GameServices::localUser().id, GameServices::localUser().name, 985);
    }
    // Matches kButton while the board is open; the position is computed even when no board is
    // shown, so it also serves for the "not open" checks.
    Rgb CloseCorner(const RenderedFrame& f) const {
        const SDL_FRect close = engine::SdlLeaderboardView::CloseButton(backend.letterbox());
        return f.At(static_cast<int>(close.x + 3), static_cast<int>(close.y + 3));
    }
};

TEST_F(SdlLeaderboardViewTest, OpeningTheBoardShowsItsBestScoresAndThePlayersRank) {
    EXPECT_FALSE(Near(CloseCorner(Frame()), kButton)) << "nothing before it opens";
    EXPECT_FALSE(backend.leaderboardView().board());
    GameServices::ShowLeaderboardUI("board");
    const RenderedFrame shown = Frame();
    EXPECT_TRUE(Near(CloseCorner(shown), kButton));
    EXPECT_LT(shown.At(5, 5).r + shown.At(5, 5).g + shown.At(5, 5).b, 30) << "the game is covered";
    // This reference is used only until the board is opened again; the checks after that call
    // board() anew.
    const auto& board = backend.leaderboardView().board();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->top.size(), static_cast<size_t>(engine::SdlLeaderboardView::kShownRanks));
    EXPECT_EQ(board->top.front().playerName, "Rival 0");
    // Index 2 is rank 3, since the list runs from the best score down.
    EXPECT_EQ(board->top[2].playerId, GameServices::localUser().id);
    ASSERT_TRUE(board->mine);
    EXPECT_EQ(board->mine->rank, 3);
    EXPECT_EQ(engine::ServiceTexts::Current().RankLineFor(board->mine), "Your rank: #3  best 985");
    EXPECT_EQ(engine::ServiceTexts::Current().RankLineFor(std::nullopt), "You have no score here yet");

    // Opened again over itself after a better score: read anew.
    engine::PlatformServices::leaderboardStore()->Submit("board", GameServices::localUser().id, "Pilot", 2000);
    // The same board is already showing, so this checks that a repeated request reloads it: 2000
    // now beats the rivals' best of 1000.
    GameServices::ShowLeaderboardUI("board");
    Frame();
    ASSERT_TRUE(backend.leaderboardView().board()->mine);
    EXPECT_EQ(backend.leaderboardView().board()->mine->rank, 1);
}

TEST_F(SdlLeaderboardViewTest, CloseOrTheBackKeyClosesItAndItKeepsInputFromTheGame) {
    struct Case {
        const char* how;
        bool escape;
    };
    for (const Case c : {Case{"close button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.how);
        GameServices::ShowLeaderboardUI("board");
        Frame();
        // A point outside the close button: it must neither close the board nor reach the game.
        Press(5, 5);
        Frame();
        EXPECT_FALSE(rt.input().pointer().held()) << "a press beside the panel stays with it";
        EXPECT_EQ(GameServices::shownLeaderboard(), "board");
        Release();
        Frame();
        if (c.escape)
            PressEscape();
        else
            PressAt(engine::SdlLeaderboardView::CloseButton(backend.letterbox()));
        Frame();
        EXPECT_FALSE(rt.input().GetKeyDown(engine::Key::Escape)) << "the back key is the board's";
        EXPECT_EQ(GameServices::shownLeaderboard(), "");
        EXPECT_FALSE(backend.leaderboardView().board());
        // Queued here and pumped by the Frame on the next line, so the following pass begins with
        // the button up.
        Release();
        EXPECT_FALSE(Near(CloseCorner(Frame()), kButton)) << "gone once closed";
    }
}

// Pixels of `frame` inside `rect` that are not its fill: the label's ink.
int Ink(const RenderedFrame& frame, const SDL_FRect& rect, Rgb fill) {
    // Two pixels on each side are left out, since a button's edge can blend with what lies behind
    // it and would count as ink. The tolerance of 40 ignores small shade differences in the fill.
    int ink = 0;
    for (int y = static_cast<int>(rect.y) + 2; y < static_cast<int>(rect.y + rect.h) - 2; ++y)
        for (int x = static_cast<int>(rect.x) + 2; x < static_cast<int>(rect.x + rect.w) - 2; ++x)
            if (!Near(frame.At(x, y), fill, 40)) ++ink;
    return ink;
}

TEST(ServiceTextsRankLine, FillsInTheRankAndScoreWhereverTheLanguagePutsThem) {
    engine::ServiceTexts texts;
    // The score comes before the rank and the rank appears twice, so filling by position or
    // replacing just the first match would fail.
    texts.rankLine = "{score}점, {rank}위 ({rank})";
    texts.noRank = "기록 없음";
    EXPECT_EQ(texts.RankLineFor(engine::LeaderboardEntry{"me", "Pilot", 985, 3}), "985점, 3위 (3)");
    EXPECT_EQ(texts.RankLineFor(std::nullopt), "기록 없음");
}

// The buttons are labelled with the texts handed over, not words of the engine's own: a
// blank label leaves a button bare, a Korean one inks it.
TEST_F(SdlLeaderboardViewTest, TheScreensDrawTheTextsTheGameHandsOver) {
    // The decline button has a darker fill than the accept button, so its ink must be counted
    // against its own colour.
    constexpr Rgb kDeclineFill{82, 87, 112};
    struct Case {
        const char* label;
        bool inked;
    };
    for (const Case c : {Case{"", false}, Case{"닫기 로그인 나중에", true}}) {
        SCOPED_TRACE(c.label);
        engine::ServiceTexts texts;
        texts.close = texts.signInAccept = texts.signInDecline = c.label;
        engine::ServiceTexts::Set(texts);
        const engine::Letterbox& box = backend.letterbox();

        GameServices::ShowLeaderboardUI("board");
        EXPECT_EQ(Ink(Frame(), engine::SdlLeaderboardView::CloseButton(box), kButton) > 0, c.inked);
        // The board is closed before the prompt is tested, so that the two layers are not open
        // together.
        GameServices::CloseLeaderboardUI();

        // The fixture has signed the player in, and a signed-in player gets no prompt. Configuring
        // the services anew brings back a state in which Authenticate asks again.
        engine::PlatformServices::Configure([] {
            engine::ServiceSettings s;
            s.signInAnswer = std::nullopt;
            return s;
        }());
        GameServices::Activate();
        GameServices::Authenticate({});
        services.Pump(1.0);
        ASSERT_TRUE(GameServices::signInPromptVisible());
        const RenderedFrame prompt = Frame();
        EXPECT_EQ(Ink(prompt, engine::SdlSignInView::AcceptButton(box), kButton) > 0, c.inked);
        EXPECT_EQ(Ink(prompt, engine::SdlSignInView::DeclineButton(box), kDeclineFill) > 0, c.inked);
        GameServices::AnswerSignInPrompt(false);
        // Lets the declined answer be dealt with before the next pass sets other texts and
        // configures again.
        services.Pump(1.0);
    }
}

}  // namespace
}  // namespace enginetest

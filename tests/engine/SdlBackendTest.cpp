// The desktop backend around its drawing: letterbox arithmetic, finding a Hangul font,
// SDL events reaching input and the application facade, frame pacing, and the game binary
// choosing a window or headless.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SdlTestSupport.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/ScenarioScript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

// These tests cover the desktop backend from pure arithmetic up to the finished program. Letterbox
// tests map between window and screen pixels, and font tests look for a usable font file. The
// event tests push SDL events into the queue, pump them as one frame and read the result from the
// runtime's input and the application facade. The last groups open real backends under dummy
// drivers, or start the game binary in a temporary directory and judge it by exit code, output and
// files.
TEST(SdlLetterboxTest, FitsTheScreenWholeAndCentred) {
    struct Case {
        int outW, outH;
        float x, y, width, height, scale;
    };
    // The scale is the smaller of the two ratios. For 800 x 600 these are 800/1080 = 0.74 and
    // 600/1920 = 0.3125, so the picture is 337.5 pixels wide, rounded to 338, and starts at 231.
    // For 1080 x 4000 the scale is 1 and the spare 2080 rows split into two bars of 1040.
    for (const Case& c : std::initializer_list<Case>{
             {540, 960, 0, 0, 540, 960, 0.5f},         // the screen's own shape
             {800, 600, 231, 0, 338, 600, 0.3125f},    // wide: bars left and right
             {1080, 4000, 0, 1040, 1080, 1920, 1.0f},  // tall: bars above and below
             {2160, 3840, 0, 0, 2160, 3840, 2.0f},     // a dense display
             {1, 1, 0, 0, 1, 1, 1.0f / 1920},          // tiny, yet never empty
         }) {
        const auto box = engine::Letterbox::Fit(c.outW, c.outH, 1080, 1920);
        EXPECT_FLOAT_EQ(box.x, c.x) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.width, c.width) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.height, c.height) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.outW << "x" << c.outH;
    }
    // Sizes must be positive, for the output as well as for the screen; otherwise no scale can be
    // formed.
    EXPECT_THROW(engine::Letterbox::Fit(0, 10, 1080, 1920), std::invalid_argument);
    EXPECT_THROW(engine::Letterbox::Fit(10, 10, 1080, -1), std::invalid_argument);
}

TEST(SdlLetterboxTest, ScreenRectanglesLandOnWholeOutputPixelsFromTheTopLeft) {
    struct Case {
        int outW, outH;
        engine::Rect screen, output;
    };
    // Screen rectangles count y up from the bottom, output ones down from the top. Edges are
    // rounded and the size is their difference: the last case has its top at 1920 - 961 = 959
    // screen pixels, 299.7 in output pixels, so 300, and its bottom at 600. In the third case the
    // edges 315.375 and 484.125 give 315 and a width of 169.
    for (const Case& c : std::initializer_list<Case>{
             {540, 960, {0, 0, 1080, 1920}, {0, 0, 540, 960}},      // the whole screen
             {540, 960, {0, 240, 1080, 1440}, {0, 120, 540, 720}},  // bars above and below
             {800, 600, {270, 0, 540, 1920}, {315, 0, 169, 600}},   // pillarboxed, edges rounded
             {800, 600, {0, 0, 1080, 961}, {231, 300, 338, 300}},   // lower half and a pixel
         }) {
        const auto box = engine::Letterbox::Fit(c.outW, c.outH, 1080, 1920);
        const engine::Rect r = box.ScreenRectToOutput(c.screen);
        EXPECT_EQ(r, c.output) << c.outW << "x" << c.outH << ": " << r.x << ", " << r.y << ", " << r.width << ", "
                               << r.height;
    }
}

// The pointer counts like the cameras' screen points: from the bottom-left, y up.
TEST(SdlLetterboxTest, PointerPositionsAreScreenPixelsFromTheBottomLeft) {
    const auto box = engine::Letterbox::Fit(800, 600, 1080, 1920);
    const engine::Vec2 topLeft = box.OutputToPointer({231, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1920);
    // Uses the unrounded width, 1080 * 0.3125 = 337.5, because pointer mapping works with the
    // scale and not with the rounded 338 pixels.
    const engine::Vec2 bottomRight = box.OutputToPointer({231 + 337.5f, 600});
    EXPECT_FLOAT_EQ(bottomRight.x, 1080);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // The way back lands where it started.
    const engine::Vec2 back = box.ScreenToOutput(box.OutputToPointer({400, 123}));
    EXPECT_FLOAT_EQ(back.x, 400);
    EXPECT_FLOAT_EQ(back.y, 123);
    // The camera's bottom-left screen origin lands on the picture's bottom-left corner.
    const engine::Vec2 origin = box.ScreenToOutput({0, 0});
    EXPECT_FLOAT_EQ(origin.x, 231);
    EXPECT_FLOAT_EQ(origin.y, 600);
}

// Needs a font with Hangul installed on the machine running the test.
TEST(SdlFontTest, TheShippedSearchFindsAFontWithHangul) {
    const auto file = engine::LocateHangulFont();
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    ASSERT_NE(font, nullptr) << file;
    // A file that opens may still lack the script, so the glyph itself is asked for.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'한')) << file;
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(SdlFontTest, NoFontIsAnErrorNamingThePackage) {
    engine::FontSearch search;
    // With fontconfig off and a fallback that does not exist, the search fails even on a machine
    // that has suitable fonts.
    search.askFontconfig = false;
    search.fallback = "/nowhere/NoSuchFont.ttf";
    // Caught by hand instead of with EXPECT_THROW, since the message has to be read: it must name
    // both the package to install and the path that was tried.
    try {
        engine::LocateHangulFont(search);
        FAIL() << "no error";
    } catch (const engine::FontNotFound& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("fonts-nanum"), std::string::npos) << text;
        EXPECT_NE(text.find("/nowhere/NoSuchFont.ttf"), std::string::npos) << text;
    }
    DummyDrivers drivers;
    engine::DesktopOptions options;
    options.font = search;
    // The same failing search, now passed through the window's options, must come out of the
    // constructor as the same error.
    EXPECT_THROW(engine::SdlBackend backend(options), engine::FontNotFound) << "the window is not opened without text";
}

// Each Pump stands for one frame. Events pushed before the same Pump arrive in the same frame, so
// tests push together what should happen together and pump between things that should be seen
// apart.
class SdlEventTest : public ::testing::Test {
protected:
    // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it
    // and a negative value is an error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Pump() {
        // Has to come before the events are pumped: it ends the previous frame's pressed and
        // released states, and the new events then set this frame's.
        rt.input().BeginFrame();
        backend.PumpEvents(rt);
    }
    // A key at a position, and the symbol the keyboard's layout gives it.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode position, SDL_Keycode symbol) {
        // Zeroed first, so fields a test does not set, such as the repeat count, have a known
        // value.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = position;
        e.key.keysym.sym = symbol;
        return e;
    }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    }
    static SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    static SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }

    // The order of these members matters: the drivers must be chosen before the backend opens its
    // window, and the runtime must be live by then. Destruction runs in reverse, so the backend
    // closes first.
    DummyDrivers drivers;
    engine::Runtime rt;
    engine::SdlBackend backend;
};

TEST_F(SdlEventTest, KeysReachInputWithEscapeAsTheBackKey) {
    using engine::Key;
    // Position and symbol are kept apart because they differ between keyboard layouts; the
    // expected key follows the position.
    struct Case {
        SDL_Scancode position;
        SDL_Keycode symbol;
        Key key;
    };
    for (const Case& c : std::initializer_list<Case>{{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
                                                     {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Escape},
                                                     {SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
                                                     {SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Return},
                                                     {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Return},
                                                     {SDL_SCANCODE_UP, SDLK_UP, Key::Up},
                                                     {SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
                                                     {SDL_SCANCODE_W, SDLK_w, Key::W},
                                                     {SDL_SCANCODE_D, SDLK_d, Key::D},
                                                     // AZERTY prints Z and Q where QWERTY has W and A
                                                     {SDL_SCANCODE_W, SDLK_z, Key::W},
                                                     {SDL_SCANCODE_A, SDLK_q, Key::A}}) {
        const std::string name = SDL_GetScancodeName(c.position) + std::string(" as ") + SDL_GetKeyName(c.symbol);
        // Press and release go into separate frames so that each can be seen as a change of its
        // own. After the second frame the key is reported as released and no longer held.
        Push(KeyEvent(SDL_KEYDOWN, c.position, c.symbol));
        Pump();
        EXPECT_TRUE(rt.input().GetKeyDown(c.key)) << name;
        Push(KeyEvent(SDL_KEYUP, c.position, c.symbol));
        Pump();
        EXPECT_TRUE(rt.input().GetKeyUp(c.key)) << name;
        EXPECT_FALSE(rt.input().GetKey(c.key)) << name;
    }
    // AZERTY's A sits where QWERTY has Q: no aim.
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a));
    Pump();
    EXPECT_FALSE(rt.input().GetKeyDown(Key::A)) << "a key is read by its position";
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE);
    // The key needs a genuine press first; the repeat then arrives in a later frame, where the key
    // is still held but not newly pressed.
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Pump();
    repeat.key.repeat = 1;
    Push(repeat);
    Pump();
    EXPECT_TRUE(rt.input().GetKey(engine::Key::Space));
    EXPECT_FALSE(rt.input().GetKeyDown(engine::Key::Space)) << "a key repeat is no new press";
}

TEST_F(SdlEventTest, GamepadButtonsAndTheLeftStickBecomeKeys) {
    using engine::Key;
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK));
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Pump();
    EXPECT_TRUE(rt.input().GetKeyDown(Key::Escape));
    EXPECT_TRUE(rt.input().GetKeyDown(Key::Space));

    // SDL counts stick axes from -32768 to 32767 with positive y pointing down, so these two
    // values mean far left and far down.
    Push(Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000));
    Push(Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000));
    Pump();
    EXPECT_TRUE(rt.input().GetKey(Key::Left));
    EXPECT_TRUE(rt.input().GetKey(Key::Down));
    EXPECT_FALSE(rt.input().GetKey(Key::Right));

    // The keyboard holds Up; the stick coming back to the middle must not release it.
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP));
    // Values this near the centre count as no direction. The stick lets go of Down and Left, which
    // it was holding itself, while Up belongs to the keyboard.
    Push(Stick(SDL_CONTROLLER_AXIS_LEFTY, 1000));
    Push(Stick(SDL_CONTROLLER_AXIS_LEFTX, 5000));
    Pump();
    EXPECT_FALSE(rt.input().GetKey(Key::Down));
    EXPECT_FALSE(rt.input().GetKey(Key::Left));
    EXPECT_TRUE(rt.input().GetKey(Key::Up));
}

// The 540 × 960 window shows the 1080 × 1920 screen at half size.
TEST_F(SdlEventTest, MouseAndTouchReachThePointerInScreenPixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 100;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 120;
    // Press and motion arrive in one frame, so the press position has to keep the first point
    // while the current position moves on to the second.
    Push(down);
    Push(move);
    Pump();
    // A reference to the live pointer, so the checks after later pumps read the state of that
    // frame.
    const engine::Pointer& pointer = rt.input().pointer();
    EXPECT_TRUE(pointer.pressedThisFrame());
    // The window counts y down from its top, the pointer up from the screen's bottom.
    EXPECT_FLOAT_EQ(pointer.pressPosition().x, 540);
    // Window row 100 is screen row 200 from the top, hence 1720 from the bottom.
    EXPECT_FLOAT_EQ(pointer.pressPosition().y, 1920 - 200);
    EXPECT_FLOAT_EQ(pointer.position().x, 600);
    EXPECT_FLOAT_EQ(pointer.position().y, 1920 - 240);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    // The right button goes down before the left one comes up; if it counted, this frame would
    // hold two events instead of one.
    Push(right);
    Push(up);
    Pump();
    EXPECT_TRUE(pointer.releasedThisFrame());
    EXPECT_FALSE(pointer.held());
    EXPECT_EQ(pointer.events().size(), 1u) << "only the left button is the pointer";

    // A finger counts in fractions of the window; SDL's mouse copy of it is skipped.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_Event copy = down;
    // SDL marks mouse events it makes up from touches with this id. Without skipping them, one
    // finger would press twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    Push(finger);
    Push(copy);
    Pump();
    ASSERT_EQ(pointer.events().size(), 1u);
    // A quarter of 1080 is 270. The finger is three quarters of the way down, 1440 of 1920, which
    // leaves 480 from the bottom.
    EXPECT_FLOAT_EQ(pointer.position().x, 270);
    EXPECT_FLOAT_EQ(pointer.position().y, 480) << "a quarter of the way up from the bottom";
    // A second finger neither moves nor lifts the pointer the first one holds.
    SDL_Event other = finger;
    // A different id is what makes this another finger; the first one has id 0 from the zeroed
    // event.
    other.tfinger.fingerId = 2;
    other.tfinger.x = 0.9f;
    Push(other);
    other.type = SDL_FINGERMOTION;
    Push(other);
    other.type = SDL_FINGERUP;
    Push(other);
    Pump();
    EXPECT_TRUE(pointer.held());
    EXPECT_FLOAT_EQ(pointer.position().x, 270);
    finger.type = SDL_FINGERUP;
    Push(finger);
    Pump();
    // The first finger lifts where it landed, so the release counts as a tap and the second
    // finger's movement has not spoiled it.
    EXPECT_TRUE(pointer.tappedThisFrame());
    // Once it has lifted, the next finger takes the pointer.
    other.type = SDL_FINGERDOWN;
    Push(other);
    Pump();
    EXPECT_TRUE(pointer.pressedThisFrame());
    // The new finger lands at 0.9 of the width, and 0.9 * 1080 is 972.
    EXPECT_FLOAT_EQ(pointer.position().x, 972);
}

// Notes each focus notification in order, so a repeated one would show as an extra entry.
class FocusWatcher : public engine::Component {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

TEST_F(SdlEventTest, FocusChangesAndClosingReachTheApplication) {
    auto& watcher = rt.CreateObject("Watcher").AddComponent<FocusWatcher>();
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Pump();
    EXPECT_FALSE(engine::Application::isFocused());
    // Focus is already lost at this point. Only the gain that follows in the same frame is passed
    // on, which leaves two notifications from three events.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // no change, no notification
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Pump();
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));

    EXPECT_FALSE(engine::Application::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Pump();
    // Closing the window only raises a request that the application can read; the backend and
    // runtime go on working here.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SdlEventTest, KeepScreenAwakeTurnsTheScreenSaverOff) {
    Pump();
    // SDL 2 turns the screen saver off by default, so finding it on shows that the backend has set
    // it.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    engine::Application::SetKeepScreenAwake(true);
    // The setting takes effect when events are pumped, so each change is followed by a Pump before
    // SDL is asked.
    Pump();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Application::SetKeepScreenAwake(false);
    Pump();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlEventTest, FramesArePacedToTheTargetFrameRate) {
    // The first call only gives the next one a starting point; its own result says nothing about
    // pacing.
    backend.FrameDelta();
    const float sixty = backend.FrameDelta();
    // Only a lower bound is checked, with 2 ms of slack for the timer: a busy machine can make a
    // frame longer but not shorter.
    EXPECT_GE(sixty, 1.0f / 60 - 0.002f);
    engine::Application::SetTargetFrameRate(20);
    // This call is discarded as well, so that the measured frame lies wholly under the new rate of
    // 20, that is 0.05 s.
    backend.FrameDelta();
    EXPECT_GE(backend.FrameDelta(), 0.05f - 0.002f);
    // Far longer than a frame; what comes back is the cap and not the time that really passed.
    SDL_Delay(400);
    EXPECT_FLOAT_EQ(backend.FrameDelta(), engine::SdlBackend::kMaxFrameDelta) << "a stall is cut short";
}

// Batched, a draw reaches the window's pixels only when the renderer flushes; unbatched it
// would land at once (SDL's default when the driver is named), each a driver call.
TEST(SdlBatchingTest, ANamedRenderDriverStillBatchesDraws) {
    DummyDrivers drivers;
    ScopedEnv named{"SDL_RENDER_DRIVER", "software"};
    // Unset, so that the batching seen here comes from the backend and not from the caller's
    // environment.
    ScopedEnv batching{"SDL_RENDER_BATCHING", std::nullopt};
    engine::Runtime rt;
    engine::SdlBackend backend;
    // The software renderer draws into this surface, so reading its memory shows whether a draw
    // has really been carried out.
    SDL_Surface* surface = SDL_GetWindowSurface(backend.window());
    ASSERT_NE(surface, nullptr);
    const auto firstPixel = [&] { return static_cast<const Uint32*>(surface->pixels)[0]; };
    // Carries out whatever opening the window had queued, so the first pixel is settled before it
    // is noted.
    SDL_RenderFlush(backend.renderer());
    const Uint32 before = firstPixel();
    const Uint32 red = SDL_MapRGB(surface->format, 255, 0, 0);
    // If the pixel were already red, the checks below could not tell a queued draw from a finished
    // one.
    ASSERT_NE(before, red);
    SDL_SetRenderDrawColor(backend.renderer(), 255, 0, 0, 255);
    SDL_RenderClear(backend.renderer());
    EXPECT_EQ(firstPixel(), before) << "queued, not drawn";
    SDL_RenderFlush(backend.renderer());
    EXPECT_EQ(firstPixel(), red);
}

// The software renderer named by the player draws straight to the window, not through an
// OpenGL texture; the player's own framebuffer setting, or another renderer, is left alone.
TEST(SdlSoftwarePictureTest, ANamedSoftwareRendererSkipsTheOpenGlFramebuffer) {
    struct Case {
        std::optional<std::string> renderDriver, framebufferAcceleration;
        const char* expected;  // SDL's framebuffer setting once the window is open; nullptr: unset
    };
    // The renderer's name is matched without regard to case. A framebuffer value set by the player
    // wins over the backend's own "0", and with another renderer or none named the setting stays
    // unset.
    for (const Case& c : std::initializer_list<Case>{
             {"software", std::nullopt, "0"},
             {"Software", std::nullopt, "0"},
             {"software", "1", "1"},
             {"opengl", std::nullopt, nullptr},
             {std::nullopt, std::nullopt, nullptr},
         }) {
        // Made afresh in each round and destroyed at its end, so one row's environment and window
        // do not reach the next.
        DummyDrivers drivers;
        ScopedEnv named{"SDL_RENDER_DRIVER", c.renderDriver};
        ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", c.framebufferAcceleration};
        engine::Runtime rt;
        engine::SdlBackend backend;
        // SDL_GetHint also reports a value that comes from the environment, which is how the
        // player's "1" shows up here.
        const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        const std::string label =
            c.renderDriver.value_or("(none)") + ", " + c.framebufferAcceleration.value_or("(none)");
        if (c.expected)
            EXPECT_STREQ(hint, c.expected) << label;
        else
            EXPECT_EQ(hint, nullptr) << label;
    }
}

TEST(SdlScriptedFramesTest, AScriptedWindowStepsWholeFramesEvenAfterAStall) {
    DummyDrivers drivers;
    engine::Runtime runtime;
    // No script text is loaded; having a runner in the options is enough to switch the window to
    // fixed frame times.
    engine::ScenarioRunner script(runtime);
    engine::DesktopOptions options;
    options.script = &script;
    engine::SdlBackend backend(options);
    backend.FrameDelta();
    // Six times a 60 Hz frame. An unscripted window would report this as a longer frame, while a
    // scripted one still reports 1/60 s, so a script plays the same on a slow machine.
    SDL_Delay(100);
    EXPECT_FLOAT_EQ(backend.FrameDelta(), 1.0f / 60) << "game time must not follow the wall clock";
    engine::Application::SetTargetFrameRate(20);
    // The new rate shows at once, with no call to discard, since nothing is measured.
    EXPECT_FLOAT_EQ(backend.FrameDelta(), 1.0f / 20);
}

// The game binary with no display anywhere in its environment.
class NoDisplayTest : public ::testing::Test {
protected:
    og::test::ProcessResult Run(std::vector<std::string> args) {
        // Data goes into the test's own directory and the seed is fixed, so runs neither touch a
        // player's files nor differ by chance.
        args.insert(args.end(), {"--data-dir", (dir.path() / "data").string(), "--seed", "1"});
        return og::test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    // These change the test process's own environment, which the game inherits, and last as long
    // as the fixture. A test that wants a window sets the video driver again in its own scope.
    ScopedEnv display{"DISPLAY", std::nullopt};
    ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
    ScopedEnv driver{"SDL_VIDEODRIVER", std::nullopt};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    og::test::TempDir dir;
};

TEST_F(NoDisplayTest, TheGameRunsHeadlessAndSaysSo) {
    const auto run = Run({"--frames", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no display (none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set); "
                           "running headless"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("ran 3 frames"), std::string::npos) << run.out;

    // Same outcome as before, but the user asked for it, so the notice on the error stream must be
    // missing.
    const auto forced = Run({"--frames", "3", "--headless"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.err.find("running headless"), std::string::npos) << "asked for, so not announced";
}

TEST_F(NoDisplayTest, AScreenshotNeedsADisplay) {
    const auto run = Run({"--frames", "3", "--screenshot", (dir.path() / "shot.png").string()});
    // A screenshot that cannot be taken fails the run with code 1, rather than falling back to
    // headless without a picture.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--screenshot needs a display"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST_F(NoDisplayTest, WithTheDummyDriverTheWindowIsShotAfterNFrames) {
    ScopedEnv dummy{"SDL_VIDEODRIVER", "dummy"};
    const auto shot = dir.path() / "shot.png";
    const auto trace = dir.path() / "trace.jsonl";
    // The screenshot is taken after the last of the five frames, and the trace records it together
    // with its path.
    const auto run =
        Run({"--frames", "5", "--window", "300x400", "--screenshot", shot.string(), "--trace", trace.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string traced = og::test::ReadFile(trace);
    EXPECT_NE(traced.find("\"screenshot\""), std::string::npos) << traced;
    EXPECT_NE(traced.find(shot.string()), std::string::npos);
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("ran 5 frames"), std::string::npos) << run.out;
    Picture picture(shot);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 400);
    // At 300 x 400 the scale is 400/1920, so the picture is 225 pixels wide with bars of about 37
    // on each side. Column 5 lies well inside the left one.
    EXPECT_TRUE(Near(picture.At(5, 200), {0, 0, 0})) << "a bar beside the tall screen";

    const auto bad = Run({"--window", "300by400"});
    // Mistakes on the command line exit with 2, unlike the missing display, which gives 1.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("WIDTHxHEIGHT"), std::string::npos) << bad.err;
    // Without a frame count there is no moment at which to take the picture.
    const auto noFrames = Run({"--screenshot", shot.string()});
    EXPECT_EQ(noFrames.exitCode, 2) << "--screenshot needs --frames";
}

// How given screens are shot: the script drives the windowed run, the screenshot ends it.
TEST_F(NoDisplayTest, AScriptWithAScreenshotDrivesTheWindow) {
    ScopedEnv dummy{"SDL_VIDEODRIVER", "dummy"};
    const auto script = dir.path() / "exit.txt";
    // The key comes after 60 frames, early enough for the question to be open when frame 90 is
    // shot. The long final wait keeps the script from ending before that frame.
    std::ofstream(script) << "wait 60\nkey escape press\nwait 600\n";
    const auto shot = dir.path() / "question.png";
    const auto trace = dir.path() / "trace.jsonl";
    const auto run = Run({"--script", script.string(), "--frames", "90", "--window", "270x480", "--screenshot",
                          shot.string(), "--trace", trace.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string traced = og::test::ReadFile(trace);
    EXPECT_NE(traced.find("\"popup_open\""), std::string::npos) << "the script's back key reached the game";
    EXPECT_NE(traced.find("\"screenshot\""), std::string::npos) << traced;
    EXPECT_NE(run.out.find("ran 90 frames"), std::string::npos) << run.out;
    Picture picture(shot);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), 270);

    // The same script without a screenshot. A video driver is set, yet the run stays headless, and
    // as this is normal for scripts no notice is printed.
    const auto headless = Run({"--script", script.string(), "--frames", "90"});
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.err.find("running headless"), std::string::npos) << "a script alone stays headless, unannounced";
}

TEST_F(NoDisplayTest, AScriptEndingBeforeTheScreenshotFrameExits2) {
    ScopedEnv dummy{"SDL_VIDEODRIVER", "dummy"};
    const auto script = dir.path() / "short.txt";
    // Ten frames of script against a screenshot due at frame 90, so the script ends first.
    std::ofstream(script) << "wait 10\n";
    const auto shot = dir.path() / "late.png";
    const auto run = Run({"--script", script.string(), "--frames", "90", "--screenshot", shot.string()});
    EXPECT_EQ(run.exitCode, 2);
    // The message is checked in two pieces around the frame number, so the exact frame in which
    // the script ended is left open.
    EXPECT_NE(run.err.find("orbitguard: --screenshot: the script ended after frame"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("before frame 90; nothing was written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace enginetest

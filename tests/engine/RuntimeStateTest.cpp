// What the engine's facades read and change belongs to the live runtime: a new runtime
// starts from the start-up state, the one it covered comes back when it goes, and with no
// runtime live a change throws instead of landing in hidden process state.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameClock.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceTexts.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/FontMetrics.h"

namespace {

// These tests check that settings changed through static facades are held by a runtime and follow
// its lifetime. A table pairs a change to each facade with a test for its start-up value, and the
// tests run it with no runtime, with one, and with a second one nested inside. The remaining cases
// end runtimes out of order, record drawing requests, and pass null to the install functions. A
// runtime that a test creates must be gone before the next test, since the first case relies on
// none being live.
struct Facade {
    const char* name;
    std::function<void()> change;     // a change a test or the game makes
    std::function<bool()> isStartUp;  // whether it reads as a fresh runtime's; none: not readable
};

// Set by address and compared by address, so it has to outlive each runtime that points to it;
// file scope ensures that.
const engine::FixedAdvanceFont kWideFont{2.0f, 3.0f};

// Each change picks a value that differs from the start-up one, such as 640 for the screen width
// or "Other" for the player's name. Otherwise isStartUp could not tell a change from a fresh
// state.
std::vector<Facade> Facades() {
    using engine::Application;
    return {
        {"application", [] { Application::SetInternetReachability(engine::NetworkReachability::NotReachable); },
         [] { return Application::internetReachability() == engine::NetworkReachability::ViaLocalAreaNetwork; }},
        {"screen", [] { engine::Screen::SetResolution(640, 480); },
         [] { return engine::Screen::width() == engine::Screen::kDefaultWidth; }},
        {"clock", [] { engine::GameClock::SetStart(engine::GameClock::DefaultStart() + std::chrono::hours(5)); },
         [] { return engine::GameClock::start() == engine::GameClock::DefaultStart(); }},
        {"font", [] { engine::FontMetrics::SetCurrent(&kWideFont); },
         [] { return &engine::FontMetrics::Current() != &kWideFont; }},
        {"service texts",
         [] {
             engine::ServiceTexts texts;
             texts.close = "Schließen";
             engine::ServiceTexts::Set(texts);
         },
         [] { return engine::ServiceTexts::Current().close == "Close"; }},
        {"sprite atlases", [] { engine::SpriteAtlasRegistry::Register(engine::SpriteAtlas("Kept", "Sprites", 100)); },
         [] { return engine::SpriteAtlasRegistry::Find("Kept") == nullptr; }},
        {"platform services",
         [] {
             engine::ServiceSettings settings;
             settings.player.name = "Other";
             engine::PlatformServices::Configure(settings);
         },
         [] { return engine::PlatformServices::settings().player.name == "Pilot"; }},
        {"web delivery", [] { engine::HttpClient::SetFixedDelay(3); }, nullptr},
    };
}

// Only the change is called, since reading without a runtime is allowed and gives defaults.
TEST(RuntimeStateTest, WithNoRuntimeLiveEveryChangeThrows) {
    for (const Facade& f : Facades()) EXPECT_THROW(f.change(), std::logic_error) << f.name;
}

TEST(RuntimeStateTest, ANewRuntimeStartsFreshAndTheOneItCoveredComesBack) {
    engine::Runtime outer;
    for (const Facade& f : Facades()) {
        // The changes pile up in the outer runtime, one facade per round, and each round looks
        // only at its own.
        f.change();
        // Web delivery can be set but not read back, so its part in this test ends with the change
        // being accepted.
        if (!f.isStartUp) continue;
        EXPECT_FALSE(f.isStartUp()) << f.name << " changed in the outer runtime";
        {
            // Lives only for the inner block; its end is what brings the outer runtime's values
            // back for the check below.
            engine::Runtime inner;
            EXPECT_TRUE(f.isStartUp()) << f.name << " in a new runtime";
        }
        EXPECT_FALSE(f.isStartUp()) << f.name << " back in the outer runtime";
    }
}

TEST(RuntimeStateTest, ARuntimeEndingBeforeALaterOneLeavesTheLaterOnesStateLive) {
    // Optionals let the test end the older runtime first; plain locals would be destroyed in
    // reverse order of creation.
    std::optional<engine::Runtime> first(std::in_place);
    std::optional<engine::Runtime> second(std::in_place);
    engine::Screen::SetResolution(640, 480);
    first.reset();
    EXPECT_EQ(engine::Runtime::Current(), &*second);
    EXPECT_EQ(engine::Screen::width(), 640) << "still the second runtime's";
    // The first runtime has already ended, so nothing may come back here: the current runtime is
    // null, reads give defaults and changes throw.
    second.reset();
    EXPECT_EQ(engine::Runtime::Current(), nullptr);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_THROW(engine::Screen::SetResolution(640, 480), std::logic_error) << "none is live";
}

TEST(RuntimeStateTest, FrameRequestsGoToTheLiveRuntimeAndAreDroppedWithoutOne) {
    // Unlike the settings, a draw request made with no runtime is dropped without throwing.
    engine::ImmediateDraw::FullScreenQuad({1, 1, 1, 1});
    EXPECT_TRUE(engine::ImmediateDraw::fullScreenQuads().empty()) << "nothing would draw it";
    engine::Runtime runtime;
    engine::ImmediateDraw::FullScreenQuad({1, 0, 0, 1});
    engine::ScreenEffects::Current().SetBloomEnabled(true);
    // Exactly one, so the quad requested before the runtime existed was not kept for it.
    EXPECT_EQ(engine::ImmediateDraw::fullScreenQuads().size(), 1u);
    EXPECT_TRUE(engine::ScreenEffects::Current().bloomEnabled()) << "the runtime's recording effects keep it";
    {
        engine::Runtime inner;
        EXPECT_TRUE(engine::ImmediateDraw::fullScreenQuads().empty());
        EXPECT_FALSE(engine::ScreenEffects::Current().bloomEnabled());
    }
    // The inner runtime had its own empty list, and the outer one's request is still there after
    // it ends.
    EXPECT_EQ(engine::ImmediateDraw::fullScreenQuads().size(), 1u);
}

// Null and Reset ask only for the start-up state, which already holds when no runtime is live, so
// they pass where installing a real object throws. Clean-up code can therefore run after its
// runtime has gone.
TEST(RuntimeStateTest, UninstallingWithNoRuntimeLiveIsHarmless) {
    EXPECT_NO_THROW(engine::ScreenEffects::Install(nullptr));
    EXPECT_NO_THROW(engine::DebugDraw::Install(nullptr));
    EXPECT_NO_THROW(engine::FontMetrics::SetCurrent(nullptr));
    EXPECT_NO_THROW(engine::PreferenceStore::SetCurrent(nullptr));
    EXPECT_NO_THROW(engine::HttpClient::SetExchangeSink(nullptr));
    EXPECT_NO_THROW(engine::HttpClient::SetReplySource(nullptr));
    EXPECT_NO_THROW(engine::Application::Reset());
    EXPECT_NO_THROW(engine::PlatformServices::Reset());
    EXPECT_EQ(engine::PreferenceStore::Current(), nullptr);
}

}  // namespace

/*
 * Holds the runtime's ServiceState in its installed slot and hands it to the service facades
 * through State(). The first State() call fills an empty slot with default settings. Configure and
 * Reset swap in a whole new state, so pending tasks, ad flags and settings are replaced together.
 */
#include "engine/services/PlatformServices.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Installed.h"
#include "engine/core/World.h"
#include "engine/services/ServiceState.h"
#include "engine/trace/Trace.h"

namespace engine {

namespace {
std::unique_ptr<ServiceState>& Slot() {
    return Installed<PlatformServicesSlot>::Require("the platform services").state;
}

// A full-screen ad covers the app as another activity would: focus goes and comes back.
void OnOverlayFocus(bool focused) {
    Application::SetFocused(focused);
    if (World* world = World::Current()) world->NotifyFocus(focused);
}
}  // namespace

// Defined here, where ServiceState is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
PlatformServicesSlot::PlatformServicesSlot() = default;
PlatformServicesSlot::~PlatformServicesSlot() = default;

ServiceState& State() {
    if (!Slot()) PlatformServices::Reset();
    return *Slot();
}

void TraceAd(std::string_view call, std::string_view kind, std::string_view result) {
    if (Trace::enabled()) Trace::Emit("ad", {{"call", call}, {"kind", kind}, {"result", result}});
}

void TraceService(std::string_view call, std::string_view result) {
    if (Trace::enabled()) Trace::Emit("service", {{"call", call}, {"result", result}});
}

void PlatformServices::Configure(ServiceSettings settings) {
    // The new state is built apart and installed last: when opening the leaderboard file throws,
    // the old state is still in place. References taken from State() before do not survive the
    // swap.
    auto state = std::make_unique<ServiceState>();
    if (!settings.databasePath.empty()) state->leaderboards = std::make_unique<LeaderboardStore>(settings.databasePath);
    state->mobileAds.Configure(settings.ads.mobileAds);
    state->videoNetwork.Configure(settings.ads.videoNetwork);
    state->overlay.SetViewer(settings.ads.viewer);
    state->overlay.SetFocusHook(OnOverlayFocus);
    state->settings = std::move(settings);
    Slot() = std::move(state);
}

void PlatformServices::Reset() {
    if (Installed<PlatformServicesSlot>::Get()) Configure({});
}

const ServiceSettings& PlatformServices::settings() { return State().settings; }

void PlatformServices::Frame(float realDeltaSeconds) {
    ServiceState& state = State();
    state.overlay.Advance(realDeltaSeconds);
    // Pumped after the overlay, so a task posted without delay while the overlay advances runs in
    // this same frame.
    state.queue.Pump(realDeltaSeconds);
}

bool PlatformServices::haltsGame() { return State().overlay.visible(); }

ServiceQueue& PlatformServices::queue() { return State().queue; }
AdOverlay& PlatformServices::overlay() { return State().overlay; }
SimulatedAdNetwork& PlatformServices::mobileAdsNetwork() { return State().mobileAds; }
SimulatedAdNetwork& PlatformServices::videoNetwork() { return State().videoNetwork; }
LeaderboardStore* PlatformServices::leaderboardStore() { return State().leaderboards.get(); }

}  // namespace engine

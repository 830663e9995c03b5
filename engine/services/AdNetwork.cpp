/*
 * Decides how simulated ad loads and shows turn out from the configured settings. Load only delays
 * the delivery of its outcome through the service queue, while TakeShowFailure answers at once.
 * The failure counters sit in the settings themselves and run down as they are used, so
 * simulation() shows what is left of them.
 */
#include "engine/services/AdNetwork.h"

#include "engine/app/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/services/PlatformServices.h"

namespace engine {

namespace {
constexpr EnumName<AdError> kErrorNames[] = {{AdError::NoFill, "no_fill"},
                                             {AdError::NetworkError, "network_error"},
                                             {AdError::NotReady, "not_ready"},
                                             {AdError::AlreadyShowing, "already_showing"},
                                             {AdError::InternalError, "internal_error"}};
}  // namespace

std::string_view ToString(AdError error) { return NameIn(kErrorNames, error, "internal_error"); }

std::optional<AdError> SimulatedAdNetwork::DecideLoad() {
    // Tested before the counter, so an offline request uses up none of failedLoads.
    if (Application::internetReachability() == NetworkReachability::NotReachable) return AdError::NetworkError;
    if (_simulation.failedLoads > 0) {
        --_simulation.failedLoads;
        return AdError::NetworkError;
    }
    if (!_simulation.fill) return AdError::NoFill;
    return std::nullopt;
}

void SimulatedAdNetwork::Load(LoadDone done) {
    // The capture runs DecideLoad during this call, so a Configure or a network change within the
    // latency leaves the result alone.
    PlatformServices::queue().Post([done = std::move(done), outcome = DecideLoad()] { done(outcome); },
                                   _simulation.loadLatencySeconds);
}

bool SimulatedAdNetwork::TakeShowFailure() {
    if (_simulation.failedShows <= 0) return false;
    --_simulation.failedShows;
    return true;
}

}  // namespace engine

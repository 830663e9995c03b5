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

void SimulatedAdNetwork::Load(LoadDone done) {
    std::optional<AdError> outcome;
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        outcome = AdError::NetworkError;
    } else if (_simulation.failedLoads > 0) {
        --_simulation.failedLoads;
        outcome = AdError::NetworkError;
    } else if (!_simulation.fill) {
        outcome = AdError::NoFill;
    }
    PlatformServices::queue().Post([done = std::move(done), outcome] { done(outcome); },
                                   _simulation.loadLatencySeconds);
}

bool SimulatedAdNetwork::TakeShowFailure() {
    if (_simulation.failedShows <= 0) return false;
    --_simulation.failedShows;
    return true;
}

}  // namespace engine

#include "engine/services/AdNetwork.h"

#include "engine/app/Application.h"
#include "engine/services/PlatformServices.h"

namespace engine {

std::string_view ToString(AdError error) {
    switch (error) {
        case AdError::NoFill:
            return "no_fill";
        case AdError::NetworkError:
            return "network_error";
        case AdError::NotReady:
            return "not_ready";
        case AdError::AlreadyShowing:
            return "already_showing";
        case AdError::InternalError:
            return "internal_error";
    }
    return "internal_error";
}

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

#pragma once
// A simulated ad network: whether requests fill, how long loads take and which loads or
// shows fail are settings, so every path of an ad flow can be driven. A device without
// network fails every load, as a phone does.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdError { NoFill, NetworkError, NotReady, AlreadyShowing, InternalError };
std::string_view ToString(AdError error);

struct AdNetworkSimulation {
    bool fill = true;                 // a request that reaches the network gets an ad
    float loadLatencySeconds = 0.5f;  // real seconds from request to loaded or failed
    int failedLoads = 0;              // the next N load requests fail with a network error
    int failedShows = 0;              // the next N shows fail
};

class SimulatedAdNetwork {
public:
    // Called with no error when the ad loaded.
    using LoadDone = std::function<void(std::optional<AdError>)>;

    void Configure(const AdNetworkSimulation& simulation) { _simulation = simulation; }
    const AdNetworkSimulation& simulation() const { return _simulation; }

    // Decides the outcome now and delivers it through the service queue after the latency.
    void Load(LoadDone done);
    // The outcome of a load asked for now (no error: it loads), for a caller that delivers
    // it itself after loadLatencySeconds.
    std::optional<AdError> DecideLoad();
    // Whether this show is one of the failures asked for; counts it down.
    bool TakeShowFailure();

private:
    AdNetworkSimulation _simulation;
};

}  // namespace engine

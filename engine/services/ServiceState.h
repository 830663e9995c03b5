#pragma once
// One runtime's state behind the platform-service facades; only their sources include
// this. PlatformServices::Configure and Reset replace it whole.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/LeaderboardStore.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class BannerView;

struct ServiceState {
    ServiceSettings settings;
    ServiceQueue queue;
    AdOverlay overlay;
    SimulatedAdNetwork mobileAds;
    SimulatedAdNetwork videoNetwork;
    std::unique_ptr<LeaderboardStore> leaderboards;

    bool mobileAdsInitialized = false;
    const BannerView* banner = nullptr;

    bool videoInitialized = false;
    bool videoTestMode = false;
    struct Placement {
        bool loading = false;
        bool ready = false;
    };
    std::map<std::string, Placement, std::less<>> placements;

    bool gameServicesActive = false;
    bool authenticated = false;
    std::function<void(bool)> promptAnswer;  // set while the sign-in prompt waits
    std::string shownLeaderboard;            // the leaderboard screen on display; empty: none
    int leaderboardOpenings = 0;             // how many times a leaderboard screen was opened

    std::string analyticsUser;
};

ServiceState& State();

// One "ad" trace line.
void TraceAd(std::string_view call, std::string_view kind, std::string_view result);
// One "service" trace line.
void TraceService(std::string_view call, std::string_view result);

}  // namespace engine

#pragma once
// The platform services of this desktop build, standing in for a phone's ad SDKs, game
// services and analytics: one per runtime, configured at start-up, pumped once per real
// frame by the main loop. Reaching them with no runtime live throws std::logic_error.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class LeaderboardStore;
struct ServiceState;

struct AdSimulation {
    AdNetworkSimulation mobileAds;     // banner, interstitial and rewarded ads
    AdNetworkSimulation videoNetwork;  // the second video network
    AdDisplay interstitial{5.0f, 3.0f};
    AdDisplay rewarded{15.0f, 0.0f};                   // both networks' videos
    std::optional<AdViewer> viewer = AdViewer::Watch;  // none: the player closes the ads
};

enum class SignInAnswer { Accept, Decline };

struct PlayerProfile {
    std::string id = "local-player";
    std::string name = "Pilot";
};

struct ServiceSettings {
    AdSimulation ads;
    // Answers the sign-in prompt in place of the player; none waits for AnswerSignInPrompt.
    std::optional<SignInAnswer> signInAnswer = SignInAnswer::Accept;
    PlayerProfile player;
    float serviceLatencySeconds = 0.2f;   // sign-in, score posts and leaderboard loads
    std::filesystem::path databasePath;   // SQLite file for the leaderboard; empty: none kept
    std::filesystem::path analyticsPath;  // JSON-lines file of analytics events; empty: none
};

class PlatformServices {
public:
    // Starts from a fresh state with these settings (nothing pending, nobody signed in).
    // Throws sqlite::SqliteError when the database file is unusable.
    static void Configure(ServiceSettings settings);
    // Back to the defaults: no files, nothing pending.
    static void Reset();
    static const ServiceSettings& settings();

    // One real frame of `realDeltaSeconds`: the overlay moves first (it may open or close),
    // then due completions are delivered.
    static void Frame(float realDeltaSeconds);
    // True while a full-screen ad covers the game; the game's frame step halts meanwhile.
    static bool haltsGame();

    static ServiceQueue& queue();
    static AdOverlay& overlay();
    static SimulatedAdNetwork& mobileAdsNetwork();
    static SimulatedAdNetwork& videoNetwork();
    // Null when no database file is configured.
    static LeaderboardStore* leaderboardStore();
};

// One runtime's services, made with the default settings on first use.
struct PlatformServicesSlot {
    PlatformServicesSlot();
    ~PlatformServicesSlot();
    std::unique_ptr<ServiceState> state;
};

}  // namespace engine

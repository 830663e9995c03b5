#pragma once
// The platform's game services and analytics: sign-in, one leaderboard (best scores, the
// player's rank for the lobby, the platform's leaderboard screen) and the game's custom
// analytics events. Until the player signs in no score is posted and no rank is known.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "base/Callbacks.h"
#include "services/ServicesConfig.h"

namespace engine {
class Leaderboard;
}

namespace og {

class PlatformServiceCtrl {
public:
    explicit PlatformServiceCtrl(const ServicesConfig& config = ServicesConfig::Get());
    ~PlatformServiceCtrl();
    PlatformServiceCtrl(const PlatformServiceCtrl&) = delete;
    PlatformServiceCtrl& operator=(const PlatformServiceCtrl&) = delete;

    // Whether the platform's local user is signed in.
    bool Authenticated() const;
    // Starts the game services again and signs the local user in; `cb` runs when the
    // attempt ends, whether it succeeded or not.
    void Login(VoidCallback cb);
    // Posts `score` to the leaderboard when signed in (the result is ignored); else nothing.
    void ReportScore(int score);
    // Loads the leaderboard (created on first use: global, all time, ranks 1 to 5); `cb`
    // runs when loading ends, whether it succeeded or not.
    void LoadLeaderboard(VoidCallback cb);
    // Signed in: loads and opens the leaderboard screen at once. Otherwise signs in first,
    // then does the same whatever the sign-in gave.
    void ShowLeaderBoard(VoidCallback cb);
    void ProcLeaderBoard(VoidCallback cb);
    // The local user's rank from the last completed load; kInvalidValue (-1) when none.
    int MyRanking() const;

    // One custom analytics event with the entries of `eventData`.
    static void CustomEvent(const std::string& eventName, const nlohmann::ordered_json& eventData);
    static void CustomScoreEvent(int score, bool continued);
    static void CustomConsumeMoneyEvent(const std::string& type, int count);
    static void CustomShowAdsEvent(const std::string& type);
    // The analytics user id.
    static void SetUser(const std::string& userId);

private:
    std::string _leaderboardId;
    std::unique_ptr<engine::Leaderboard> _leaderboard;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace og

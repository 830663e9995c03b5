/*
 * Passes sign-in, scores, leaderboard and analytics on to the engine's static services, keeping
 * one leaderboard object between calls. ShowLeaderBoard goes through Login when nobody is signed
 * in, then ProcLeaderBoard starts a score load and opens the screen without waiting for the load's
 * callback. MyRanking reads that same leaderboard object, so it has no rank before a load.
 */
#include "services/PlatformServiceCtrl.h"

#include <nlohmann/json.hpp>

#include "base/ConstHelper.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"

namespace og {

namespace {
constexpr int kLeaderboardFirstRank = 1;
constexpr int kLeaderboardEntries = 5;
}  // namespace

PlatformServiceCtrl::PlatformServiceCtrl(const ServicesConfig& config) : _leaderboardId(config.leaderboardId) {}

// Defined here because unique_ptr needs the complete engine::Leaderboard to delete it, and the
// header only declares that class.
PlatformServiceCtrl::~PlatformServiceCtrl() = default;

bool PlatformServiceCtrl::Authenticated() const { return engine::GameServices::isAuthenticated(); }

void PlatformServiceCtrl::Login(VoidCallback cb) {
    engine::GameServices::Activate();
    engine::GameServices::Authenticate([cb = std::move(cb)](bool) {
        if (cb) cb();
    });
}

void PlatformServiceCtrl::ReportScore(int score) {
    // A score reported while signed out is dropped, not kept for later.
    if (!Authenticated()) return;
    engine::GameServices::ReportScore(score, _leaderboardId, {});
}

void PlatformServiceCtrl::LoadLeaderboard(VoidCallback cb) {
    if (!_leaderboard) {
        _leaderboard = std::make_unique<engine::Leaderboard>();
        _leaderboard->id = _leaderboardId;
        _leaderboard->fromRank = kLeaderboardFirstRank;
        _leaderboard->count = kLeaderboardEntries;
    }
    _leaderboard->LoadScores([cb = std::move(cb)](bool) {
        if (cb) cb();
    });
}

void PlatformServiceCtrl::ShowLeaderBoard(VoidCallback cb) {
    if (Authenticated()) {
        ProcLeaderBoard(std::move(cb));
        return;
    }
    // Sign-in may end after this object is destroyed. The weak pointer expires with _alive, so the
    // late callback then touches nothing and cb is not run.
    Login([this, alive = std::weak_ptr<char>(_alive), cb = std::move(cb)]() mutable {
        if (alive.lock()) ProcLeaderBoard(std::move(cb));
    });
}

void PlatformServiceCtrl::ProcLeaderBoard(VoidCallback cb) {
    LoadLeaderboard(std::move(cb));
    engine::GameServices::ShowLeaderboardUI(_leaderboardId);
}

int PlatformServiceCtrl::MyRanking() const {
    if (!_leaderboard || !_leaderboard->localUserScore()) return ConstHelper::kInvalidValue;
    return _leaderboard->localUserScore()->rank;
}

void PlatformServiceCtrl::CustomEvent(const std::string& eventName, const nlohmann::ordered_json& eventData) {
    engine::Analytics::CustomEvent(eventName, eventData);
}

void PlatformServiceCtrl::CustomScoreEvent(int score, bool continued) {
    // The nested pairs become one JSON object, such as {"score": 120, "continued": false}.
    CustomEvent("score", {{"score", score}, {"continued", continued}});
}

void PlatformServiceCtrl::CustomConsumeMoneyEvent(const std::string& type, int count) {
    CustomEvent("consume_money", {{"type", type}, {"hasCount", count}});
}

void PlatformServiceCtrl::CustomShowAdsEvent(const std::string& type) { CustomEvent("ad_start", {{"ad_type", type}}); }

void PlatformServiceCtrl::SetUser(const std::string& userId) { engine::Analytics::SetUserId(userId); }

}  // namespace og

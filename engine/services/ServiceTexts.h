#pragma once
// The words the desktop game-services screens show (the leaderboard and the sign-in
// prompt). The engine knows no language: the game hands them over from its caption tables
// whenever its language changes; until then they read in English. The live runtime keeps
// them; setting them with no runtime live throws std::logic_error.

#include <optional>
#include <string>

#include "engine/services/LeaderboardStore.h"

namespace engine {

struct ServiceTexts {
    std::string leaderboardTitle = "Leaderboard";
    std::string close = "Close";
    std::string noScores = "No scores yet";
    // "{rank}" and "{score}" stand for the player's rank and best score.
    std::string rankLine = "Your rank: #{rank}  best {score}";
    std::string noRank = "You have no score here yet";
    std::string signInQuestion = "Sign in to Game Services?";
    std::string signInAccept = "Sign in";
    std::string signInDecline = "Not now";

    // The caption under the leaderboard's rows for this player's entry, or that it has none.
    std::string RankLineFor(const std::optional<LeaderboardEntry>& mine) const;

    // The texts shown now; Set replaces them all (a default-built one restores English).
    static const ServiceTexts& Current();
    static void Set(ServiceTexts texts);
};

}  // namespace engine

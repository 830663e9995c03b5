#pragma once
// The game-services layer: a local player profile, a sign-in prompt the player answers
// (headless runs answer it from the settings), leaderboards kept in the data directory's
// SQLite file, and the platform's leaderboard screen. Completions come later, on the main
// thread, from the service pump; without network every call fails.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LeaderboardStore.h"
#include "engine/services/PlatformServices.h"

namespace engine {

// A leaderboard handle: which board and which ranks to load. Global players, all time.
class Leaderboard {
public:
    using Done = std::function<void(bool success)>;

    std::string id;
    int fromRank = 1;
    int count = 25;

    Leaderboard();
    // Loads the range and the local user's entry; `done` runs later unless this handle is
    // destroyed first. A failed load keeps the scores of the last good one.
    void LoadScores(Done done);
    bool loading() const { return _loading; }
    const std::vector<LeaderboardEntry>& scores() const { return _scores; }
    // The local user's best and rank from the last good load; none when absent.
    const std::optional<LeaderboardEntry>& localUserScore() const { return _localUserScore; }

private:
    bool _loading = false;
    std::vector<LeaderboardEntry> _scores;
    std::optional<LeaderboardEntry> _localUserScore;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

class GameServices {
public:
    using Done = std::function<void(bool success)>;

    // Starts the SDK with its default client configuration and makes it the active social
    // platform; again on every call.
    static void Activate();
    static bool isAuthenticated();
    static const PlayerProfile& localUser();

    // Signs the local user in: shows the sign-in prompt unless already signed in; `done`
    // later gets whether the user is signed in. Only one prompt at a time: a second call
    // while it waits fails.
    static void Authenticate(Done done);
    // The prompt a renderer draws; true while it waits for its answer.
    static bool signInPromptVisible();
    // The player's answer; false when no prompt waits.
    static bool AnswerSignInPrompt(bool accept);

    // Posts the local user's score; `done` later gets whether it was stored.
    static void ReportScore(long long score, const std::string& leaderboardId, Done done);
    // Opens the platform's leaderboard screen for the board (signed in only).
    static void ShowLeaderboardUI(const std::string& leaderboardId);
    // The board on screen, empty when none; the player closes it.
    static const std::string& shownLeaderboard();
    // Counts the openings, so a screen opened again over itself shows the scores anew.
    static int leaderboardOpenings();
    static void CloseLeaderboardUI();
};

}  // namespace engine

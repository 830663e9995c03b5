/*
 * Answers sign-in, score and leaderboard calls from the shared service state and the leaderboard
 * store. Loads and score posts go through Later, so network, sign-in and store are checked when
 * the queued task runs, not when the game calls. Authenticate checks the network at the call
 * instead. A waiting prompt is a function held in promptAnswer: Authenticate sets it, and
 * AnswerSignInPrompt takes it out and runs it.
 */
#include "engine/services/GameServices.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/ServiceState.h"

namespace engine {

namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// Refusals take this path as well as successes, so a caller gets its result after the configured
// latency in both cases.
void Later(std::function<void()> task) {
    ServiceState& state = State();
    state.queue.Post(std::move(task), state.settings.serviceLatencySeconds);
}

// An online failure is logged and reported as a false result, never thrown at the game.
template <class Work>
bool Guarded(std::string_view call, Work work) {
    try {
        return work();
    } catch (const std::exception& e) {
        Log::Warning(std::string(call) + " failed: " + e.what());
        return false;
    }
}
}  // namespace

// ---- Leaderboard ----

Leaderboard::Leaderboard() = default;

void Leaderboard::LoadScores(Done done) {
    _loading = true;
    // The task holds only a weak pointer to _alive, so it does not prolong its life. Once that has
    // expired, the task returns before touching `this`, and done is dropped.
    Later([this, alive = std::weak_ptr<char>(_alive), done = std::move(done)] {
        if (!alive.lock()) return;
        _loading = false;
        LeaderboardStore* store = PlatformServices::leaderboardStore();
        // Evaluated left to right, so the store is read only when the device is online, the user
        // is signed in and a store exists.
        const bool ok = Online() && GameServices::isAuthenticated() && store && Guarded("leaderboard load", [&] {
                            const std::string& player = GameServices::localUser().id;
                            _scores = store->Range(id, fromRank, count);
                            _localUserScore = store->Find(id, player);
                            return true;
                        });
        TraceService("load_leaderboard", ok ? "ok" : "failed");
        if (done) done(ok);
    });
}

// ---- GameServices ----

void GameServices::Activate() {
    State().gameServicesActive = true;
    TraceService("activate", "ok");
}

bool GameServices::isAuthenticated() { return State().authenticated; }
const PlayerProfile& GameServices::localUser() { return State().settings.player; }

void GameServices::Authenticate(Done done) {
    ServiceState& state = State();
    const auto finish = [done = std::move(done)](bool signedIn) {
        TraceService("sign_in", signedIn ? "signed_in" : "failed");
        if (done) done(signedIn);
    };
    // A set promptAnswer means a prompt is still waiting. The second call fails, and the first
    // caller's prompt stays in place.
    if (!state.gameServicesActive || !Online() || state.promptAnswer) {
        Later([finish] { finish(false); });
        return;
    }
    if (state.authenticated) {
        Later([finish] { finish(true); });
        return;
    }
    // The sign-in state changes at the moment of the answer while done follows after the latency,
    // so isAuthenticated() can be true before the caller hears of it.
    state.promptAnswer = [finish](bool accept) {
        State().authenticated = accept;
        TraceService("sign_in_prompt", accept ? "accepted" : "declined");
        Later([finish, accept] { finish(accept); });
    };
    TraceService("sign_in_prompt", "shown");
    // A configured answer is queued and goes through AnswerSignInPrompt like a player's. If the
    // prompt has been answered by then, it finds none and does nothing.
    if (const auto answer = state.settings.signInAnswer)
        state.queue.Post([accept = *answer == SignInAnswer::Accept] { AnswerSignInPrompt(accept); });
}

bool GameServices::signInPromptVisible() { return static_cast<bool>(State().promptAnswer); }

bool GameServices::AnswerSignInPrompt(bool accept) {
    // The prompt is taken out before its answer runs, so one prompt gets one answer. The explicit
    // nullptr is needed because a moved-from std::function need not be empty, and
    // signInPromptVisible tests it.
    auto answer = std::move(State().promptAnswer);
    State().promptAnswer = nullptr;
    if (!answer) return false;
    answer(accept);
    return true;
}

void GameServices::ReportScore(long long score, const std::string& leaderboardId, Done done) {
    // Score and board are fixed at the call, but the player is read when the task runs.
    Later([score, leaderboardId, done = std::move(done)] {
        LeaderboardStore* store = PlatformServices::leaderboardStore();
        const bool ok = Online() && isAuthenticated() && store && Guarded("score post", [&] {
                            const PlayerProfile& player = localUser();
                            store->Submit(leaderboardId, player.id, player.name, score);
                            return true;
                        });
        TraceService("report_score", ok ? "ok" : "failed");
        if (done) done(ok);
    });
}

void GameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    // Without sign-in, the board shown before stays and the counter does not move.
    const bool shown = isAuthenticated();
    if (shown) {
        State().shownLeaderboard = leaderboardId;
        ++State().leaderboardOpenings;
    }
    TraceService("show_leaderboard", shown ? "shown" : "not_signed_in");
}

const std::string& GameServices::shownLeaderboard() { return State().shownLeaderboard; }

int GameServices::leaderboardOpenings() { return State().leaderboardOpenings; }

void GameServices::CloseLeaderboardUI() { State().shownLeaderboard.clear(); }

}  // namespace engine

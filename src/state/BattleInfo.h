#pragma once
// The round being played: score, planet hit points, kills towards the next bomb, the
// spawn phase's enemy speed, whether the round was continued and the gold it pays; and
// the two counters that decide when an interstitial is due. Lives for the run, never saved.

#include <chrono>
#include <optional>
#include <string_view>

#include "base/Callbacks.h"

namespace og {

class GameInfo;

class BattleInfo {
public:
    using Clock = std::chrono::system_clock;

    // Keeps `owner` and starts the ad counting from nothing; once per run.
    void FirstSetting(GameInfo& owner);
    // A new round: score, kills, speed and continue cleared, planet at full hit points.
    void EnterBattle();
    // The round goes on after a rewarded video, which also starts the ad counting over.
    void ContinueBattle();
    // An enemy record `enemyId` was destroyed: scores and counts towards the bomb when it
    // is an enemy. An id the enemy table lacks changes nothing.
    void AddScore(std::string_view enemyId);
    // Takes `dmg` hit points (a negative amount heals), kept within 0..setting "planetHp".
    void TakeDamage(int dmg);
    void SetEnemyCommonSpeed(float speed) { _enemyCommonSpeed = speed; }
    // Between rounds: shows an interstitial when one is due, then calls `cb`.
    void ProcessPlayCountAndTime(VoidCallback cb);

    bool Continue() const { return _continue; }
    int Score() const { return _score; }
    int PlanetHp() const { return _planetHp; }
    int FeverCount() const { return _feverCount; }
    float EnemyCommonSpeed() const { return _enemyCommonSpeed; }
    int PlayCount() const { return _playCount; }
    // When the ad counting last started; none while it has not.
    std::optional<Clock::time_point> PlayTime() const { return _playTime; }

    int Money = 0;  // the gold the round pays, set at its end

private:
    GameInfo* _owner = nullptr;
    bool _continue = false;
    int _playCount = 0;
    int _score = 0;
    int _planetHp = 0;
    int _feverCount = 0;
    float _enemyCommonSpeed = 0.0f;
    std::optional<Clock::time_point> _playTime;
};

}  // namespace og

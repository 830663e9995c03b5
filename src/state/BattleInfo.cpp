/*
 * Keeps the score, hit points and bomb count of a round and decides when an interstitial is due
 * between rounds. FirstSetting has to come first, because the other methods here reach the tables,
 * clock and links through the owner it keeps. EnterBattle and ContinueBattle set the state that
 * AddScore and TakeDamage then change, as well as the play count and time that
 * ProcessPlayCountAndTime judges.
 */
#include "state/BattleInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "state/GameInfo.h"
#include "util/MathFunc.h"

namespace og {

void BattleInfo::FirstSetting(GameInfo& owner) {
    _owner = &owner;
    _playCount = 0;
    _playTime.reset();
}

void BattleInfo::EnterBattle() {
    // A time already set is kept, so it runs on across rounds until an interstitial or a continue
    // restarts it.
    if (!_playTime) _playTime = _owner->UtcNow();
    _feverCount = 0;
    _enemyCommonSpeed = 0.0f;
    ++_playCount;
    _score = 0;
    _continue = false;
    _planetHp = _owner->tables().settings()._planetHp;
}

void BattleInfo::ContinueBattle() {
    _continue = true;
    _playTime = _owner->UtcNow();
    _playCount = 0;
    _planetHp = _owner->tables().settings()._planetHp;
    _owner->Post(GameEventType::UpdateUi);
}

void BattleInfo::AddScore(std::string_view enemyId) {
    const auto enemy = _owner->tables().FindEnemy(enemyId);
    if (!enemy) {
        engine::Log::Error("AddScore: no enemy \"" + std::string(enemyId) + "\"");
        return;
    }
    if (!enemy->enemy) return;
    _score = MathFunc::SaturatingAdd(_score, enemy->score, 0);
    ++_feverCount;
    // With a setting of 3, the third kill posts UseBomb and the count starts again from 0.
    if (_feverCount >= _owner->tables().settings()._feverCount) {
        _owner->Post(GameEventType::UseBomb);
        _feverCount = 0;
    }
    _owner->Post(GameEventType::UpdateUi);
}

void BattleInfo::TakeDamage(int dmg) {
    const int maxHp = _owner->tables().settings()._planetHp;
    // In 64 bits, so no damage value can wrap the hit points around.
    const int64_t hp = static_cast<int64_t>(_planetHp) - dmg;
    // With a maximum of 5 and 3 points left, a damage of 10 gives -7 and is held at 0, while -10
    // gives 13 and is held at 5. The inner max keeps the upper bound from dropping below the lower
    // one, which std::clamp does not allow.
    _planetHp = static_cast<int>(std::clamp<int64_t>(hp, 0, std::max(maxHp, 0)));
    _owner->Post(EventMsg(GameEventType::UpdatePlanetHp, EventParams{{"isDmg", dmg > 0}}));
}

void BattleInfo::ProcessPlayCountAndTime(VoidCallback cb) {
    const SettingLoader& settings = _owner->tables().settings();
    const bool timeIsUp = _playTime && _owner->UtcNow() - *_playTime >= std::chrono::seconds(settings._adsTime);
    // Either limit is enough to make an ad due. Without a play time only the count decides.
    if (!timeIsUp && _playCount < settings._adsCount) {
        if (cb) cb();
        return;
    }
    // Reset before asking: a controller that shows nothing calls back at once, and a
    // callback that starts the next round must find the counting already started over.
    _playCount = 0;
    _playTime.reset();
    const GameInfoLinks& links = _owner->links();
    if (!links.showInterstitial) {
        if (cb) cb();
        return;
    }
    // The callback is moved into the lambda, so it stays alive if the controller calls it after
    // this method has returned.
    links.showInterstitial([cb = std::move(cb)] {
        if (cb) cb();
    });
}

}  // namespace og

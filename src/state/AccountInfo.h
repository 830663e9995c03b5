#pragma once
// Holder of the account record: best score and equipped items.

#include "data/ResData.h"
#include "state/AccountData.h"
#include "state/RecordHolder.h"

namespace og {

class GameInfo;

class AccountInfo final : public RecordHolder<AccountData> {
public:
    static constexpr std::string_view kSaveKey = "accountData";

    AccountInfo() : RecordHolder(kSaveKey) {}

    int Score() const { return _data._score; }
    int Ship() const { return _data._ship; }
    int Planet() const { return _data._planet; }

    // Keeps `owner`, then loads; true for a new player (no account record).
    bool FirstSetting(GameInfo& owner);
    // True when no record was stored and a fresh one (score 0, ship 1, planet 1) was made.
    bool LoadDataFromLocal();
    void NewGame() { _data._score = 0; }
    // A new best score is kept and reported to the leaderboard; anything else changes nothing.
    void GameOver(int score);
    // Equips a ship for kShipLoader, a planet for any other kind; the index is not checked.
    void EquipItem(Res::LoaderType loaderType, int resIdx);

private:
    GameInfo* _owner = nullptr;
};

}  // namespace og

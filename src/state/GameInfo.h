#pragma once
// Everything the game knows of the player: the four saved records (account, inventory,
// store, misc) and the round being played, with the operations that touch several of them.
// One per run, owned by the game manager.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/GameEventType.h"
#include "base/GamePageType.h"
#include "state/AccountInfo.h"
#include "state/BattleInfo.h"
#include "state/EtcInfo.h"
#include "state/GameInfoLinks.h"
#include "state/InvenInfo.h"
#include "state/RecordRules.h"
#include "state/RecordTables.h"
#include "state/SaveRetry.h"
#include "state/StoreInfo.h"

namespace og {

class GameInfo {
public:
    // `tables` must outlive this object.
    GameInfo(const RecordTables& tables, GameInfoLinks links);
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // Loads the saved records once at start-up; a device without an account record is a
    // new player (who keeps any inventory found).
    void FirstSetting();
    void NewGame();
    // A save point: writes the four records in one transaction and traces "save" with
    // `savePoint` as "at". A store failure is handled by SaveRetry: the records stay in
    // memory, Tick tries again later, and the first failure reaches links().saveFailed.
    // Costs at most a few milliseconds, even when another program holds the store's lock.
    void SaveData(std::string_view savePoint = "scene");
    // Once a frame, with the run's unscaled seconds: a failed save is retried when due.
    void Tick(double now);
    const SaveRetry& saveRetry() const { return _saveRetry; }

    void SetGamePageType(GamePageType type) { _gamePageType = type; }
    // Starts a round; GamePageType::Invalid keeps the current page type.
    void EnterStage(GamePageType pageType, bool isTutorial);
    // The round goes on after a rewarded video; saves.
    void ContinueStage();
    // The end of a round: its gold becomes its score, and a new best is kept.
    void GameOver();
    // Pays the round's gold, doubled first when `isDouble`, and saves.
    void EarnMoney(bool isDouble);
    // The shop's gold for a finished rewarded video, saved at once.
    void EarnAdsMoney();
    // Equips (AccountInfo::EquipItem) and saves.
    void Equip(Res::LoaderType loaderType, int resIdx);
    // Unlocks (InvenInfo::UnlockRandom), equips and saves; kInvalidValue when nothing was left.
    int UnlockRandom(Res::LoaderType loaderType);
    // Buys (InvenInfo::Buy), equips and saves; kInvalidValue for an unknown id.
    int Buy(Res::LoaderType loaderType, std::string_view resId);
    // The tutorial is over; saves.
    void EndTutorial();

    // The whole saved state as one text of thirteen ";"-separated fields: the account at
    // field 0, the inventory at 4, the store record at 9, the misc record at 12, the rest
    // empty.
    std::string TranslateSaveData() const;
    // Checks the whole text first (field layout, every record decodes and keeps the rules of
    // RecordRules), then replaces the four records and saves them in one transaction. Throws
    // RecordTextError naming the field for a bad text, changing nothing; throws
    // engine::PreferenceStoreError when the save fails.
    void SyncCloudData(std::string_view cloudData);

    AccountInfo& accountInfo() { return _accountInfo; }
    BattleInfo& battleInfo() { return _battleInfo; }
    InvenInfo& invenInfo() { return _invenInfo; }
    StoreInfo& storeInfo() { return _storeInfo; }
    EtcInfo& etcInfo() { return _etcInfo; }
    const AccountInfo& accountInfo() const { return _accountInfo; }
    const BattleInfo& battleInfo() const { return _battleInfo; }
    const InvenInfo& invenInfo() const { return _invenInfo; }
    const StoreInfo& storeInfo() const { return _storeInfo; }
    const EtcInfo& etcInfo() const { return _etcInfo; }
    GamePageType gamePageType() const { return _gamePageType; }

    bool IsTutorial = false;
    std::optional<std::string> TutorialId;  // the current tutorial step; none outside it

    // For the holders.
    const RecordTables& tables() const { return _tables; }
    const GameInfoLinks& links() const { return _links; }
    void Post(GameEventType type) const;
    void Post(EventMsg msg) const;
    void ConsumeMoney(std::string_view kind, int owned) const;
    std::chrono::system_clock::time_point UtcNow() const;

    static constexpr int kCloudFieldCount = 13;
    static constexpr int kCloudAccountField = 0;
    static constexpr int kCloudInventoryField = 4;
    static constexpr int kCloudStoreField = 9;
    static constexpr int kCloudEtcField = 12;

private:
    // The four records, as one transaction; throws engine::PreferenceStoreError.
    void WriteRecords(std::string_view savePoint);
    // Brings every loaded record within the rules (RecordRules), keeping a byte-exact
    // backup of each stored one it changes and logging a warning per field.
    void RepairLoadedRecords();
    void RepairAgainstTables();
    template <class Holder>
    void KeepRepaired(Holder& holder, typename Holder::Data repaired, const std::vector<FieldRepair>& repairs);

    const RecordTables& _tables;
    GameInfoLinks _links;
    AccountInfo _accountInfo;
    BattleInfo _battleInfo;
    InvenInfo _invenInfo;
    StoreInfo _storeInfo;
    EtcInfo _etcInfo;
    GamePageType _gamePageType = GamePageType::Stage;
    SaveRetry _saveRetry;
    double _clock = 0;  // the last Tick's time
};

}  // namespace og

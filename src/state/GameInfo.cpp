/*
 * Ties the four record holders and the running round together: loads and repairs the records at
 * start-up, changes them and writes them as one group. Most operations change a holder in memory
 * and then call SaveData, which catches a store failure and leaves the retry to Tick. An imported
 * text takes another path, where faults are thrown to the caller. The holders and the round get
 * back to the tables, links and clock through this object, so FirstSetting has to run before a
 * round starts.
 */
#include "state/GameInfo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <vector>

#include "base/ConstHelper.h"
#include "base/TimeMgr.h"
#include "data/TableLookup.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "state/RecordRules.h"
#include "util/MathFunc.h"

namespace og {

namespace {
// The views point into the caller's text, which must outlive them. Empty fields are kept, so
// "a;;b" gives three fields and an empty text gives one.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t pos = text.find(';'); pos != std::string_view::npos; pos = text.find(';', start)) {
        fields.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The record in field `index`; throws, naming the field, unless it decodes as a T.
template <class T>
T DecodeField(const std::vector<std::string_view>& fields, int index) {
    // The index is not checked here; SyncCloudData compares the number of fields before it decodes
    // one.
    try {
        return RecordText::Decode<T>(fields[static_cast<size_t>(index)]);
    } catch (const RecordTextError& e) {
        throw RecordTextError("field " + std::to_string(index) + ": " + e.what());
    }
}

// Throws, naming every field that breaks a rule, when `repairs` is not empty.
void RefuseRepairs(int index, const std::vector<FieldRepair>& repairs) {
    if (repairs.empty()) return;
    std::string text = "field " + std::to_string(index) + ": ";
    for (size_t i = 0; i < repairs.size(); ++i) text += (i ? "; " : "") + repairs[i].Describe();
    throw RecordTextError(text);
}
}  // namespace

GameInfo::GameInfo(const RecordTables& tables, GameInfoLinks links) : _tables(tables), _links(std::move(links)) {}

void GameInfo::FirstSetting() {
    const bool isNew = _accountInfo.FirstSetting(*this);
    _battleInfo.FirstSetting(*this);
    _invenInfo.FirstSetting(*this);
    _storeInfo.FirstSetting(*this);
    _etcInfo.FirstSetting(*this);
    // Runs once all holders have loaded, and before the repair, so the rules are also applied to
    // what NewGame changed.
    if (isNew) NewGame();
    RepairLoadedRecords();
}

template <class Holder>
void GameInfo::KeepRepaired(Holder& holder, typename Holder::Data repaired, const std::vector<FieldRepair>& repairs) {
    // A record that broke no rule is left alone, with no backup and no warning.
    if (repairs.empty()) return;
    std::string backup = "none (nothing was stored)";
    try {
        // The backup has to come before Replace and before a later save overwrites the stored
        // text. If it fails, the repair still goes ahead and the warning says why there is no
        // backup.
        if (SaveMgr::ExistValue(holder.key())) backup = "\"" + SaveMgr::BackUpRecord(holder.key()) + "\"";
    } catch (const engine::PreferenceStoreError& e) {
        backup = std::string("none (") + e.what() + ")";
    }
    for (const FieldRepair& repair : repairs)
        engine::Log::Warning("The saved record \"" + std::string(holder.key()) +
                             "\" broke a rule: " + repair.Describe() + "; the original is kept under " + backup);
    holder.Replace(std::move(repaired));
}

void GameInfo::RepairLoadedRecords() {
    // The records stay as stored; without its tables the game cannot play anyway.
    Res::TryTable([this] { RepairAgainstTables(); }, "The saved records were not checked: ", engine::LogLevel::Warning);
}

void GameInfo::RepairAgainstTables() {
    // Works on copies and replaces the holders only after all four checks are done, so an
    // exception from a table halfway through leaves every record as it was loaded.
    const RecordRules rules(_tables);
    InvenData inventory = _invenInfo.data();
    const auto inventoryRepairs = rules.Repair(inventory);
    AccountData account = _accountInfo.data();
    // The inventory has to be repaired before this, because the account is judged against it in
    // its repaired state.
    const auto accountRepairs = rules.Repair(account, inventory);
    StoreData store = _storeInfo.data();
    const auto storeRepairs = rules.Repair(store);
    EtcData etc = _etcInfo.data();
    const auto etcRepairs = rules.Repair(etc);
    KeepRepaired(_invenInfo, std::move(inventory), inventoryRepairs);
    KeepRepaired(_accountInfo, std::move(account), accountRepairs);
    KeepRepaired(_storeInfo, std::move(store), storeRepairs);
    KeepRepaired(_etcInfo, std::move(etc), etcRepairs);
}

void GameInfo::NewGame() {
    _accountInfo.NewGame();
    _invenInfo.NewGame();
}

void GameInfo::WriteRecords(std::string_view savePoint) {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store) throw engine::PreferenceStoreError("no preference store is open");
    // All four records go into one group, so the equipped items and the inventory they were
    // checked against are stored together.
    store->WriteGroup([this] {
        _accountInfo.SaveDataToLocal();
        _invenInfo.SaveDataToLocal();
        _storeInfo.SaveDataToLocal();
        _etcInfo.SaveDataToLocal();
    });
    // Reached only when the group was written, since a failure leaves by exception; a traced
    // "save" therefore stands for a finished one.
    engine::Trace::Emit("save", {{"keys", {_accountInfo.key(), _invenInfo.key(), _storeInfo.key(), _etcInfo.key()}},
                                 {"at", savePoint}});
}

void GameInfo::SaveData(std::string_view savePoint) {
    try {
        WriteRecords(savePoint);
        _saveRetry.Succeeded();
    } catch (const engine::PreferenceStoreError& e) {
        // The failure is booked at the time of the last Tick, which is 0 before the first one.
        // Failed also decides whether the player is told.
        if (_saveRetry.Failed(e, _clock) && _links.saveFailed) _links.saveFailed(e.fault());
    }
}

void GameInfo::Tick(double now) {
    // Stored before the retry, so that a retry that fails is booked at this frame's time and not
    // the previous one's.
    _clock = now;
    if (_saveRetry.Due(now)) SaveData("retry");
}

void GameInfo::EnterStage(GamePageType pageType, bool isTutorial) {
    if (pageType != GamePageType::Invalid) _gamePageType = pageType;
    IsTutorial = isTutorial;
    if (_links.transToPlay) _links.transToPlay();
    _battleInfo.EnterBattle();
}

void GameInfo::ContinueStage() {
    if (_links.transToPlay) _links.transToPlay();
    _battleInfo.ContinueBattle();
    SaveData("continue");
}

void GameInfo::GameOver() {
    // The gold is only noted here; it reaches the inventory, and the store, when EarnMoney is
    // called.
    _battleInfo.Money = _battleInfo.Score();
    _accountInfo.GameOver(_battleInfo.Score());
}

void GameInfo::EarnMoney(bool isDouble) {
    // Doubles by adding the score to the gold, which GameOver has set to that same score: 120
    // becomes 120 + 120 = 240. It must therefore run after GameOver.
    if (isDouble) _battleInfo.Money = MathFunc::SaturatingAdd(_battleInfo.Score(), _battleInfo.Money, 0);
    _invenInfo.AddMoney(_battleInfo.Money);
    engine::Trace::Emit("gold", {{"amount", _battleInfo.Money}, {"double", isDouble}, {"total", _invenInfo.Money()}});
    SaveData("gold");
}

void GameInfo::EarnAdsMoney() {
    _invenInfo.AddAdsMoney();
    SaveData("gold");
}

void GameInfo::Equip(Res::LoaderType loaderType, int resIdx) {
    _accountInfo.EquipItem(loaderType, resIdx);
    SaveData("shop");
}

void GameInfo::EndTutorial() {
    IsTutorial = false;
    SaveData("tutorial");
}

int GameInfo::UnlockRandom(Res::LoaderType loaderType) {
    const int resIdx = _invenInfo.UnlockRandom(loaderType);
    // Equip also does the saving, and it writes all four records, so the inventory goes to the
    // store together with the newly equipped item. With kInvalidValue neither happens here.
    if (resIdx != ConstHelper::kInvalidValue) Equip(loaderType, resIdx);
    return resIdx;
}

int GameInfo::Buy(Res::LoaderType loaderType, std::string_view resId) {
    const int resIdx = _invenInfo.Buy(loaderType, resId);
    if (resIdx != ConstHelper::kInvalidValue) Equip(loaderType, resIdx);
    return resIdx;
}

std::string GameInfo::TranslateSaveData() const {
    std::array<std::string, kCloudFieldCount> fields;
    fields[kCloudAccountField] = _accountInfo.TranslateSaveData();
    fields[kCloudInventoryField] = _invenInfo.TranslateSaveData();
    fields[kCloudStoreField] = _storeInfo.TranslateSaveData();
    fields[kCloudEtcField] = _etcInfo.TranslateSaveData();
    // Unused fields stay empty strings but still get their separator, which gives 12 separators
    // and keeps each record at its fixed position.
    std::string text = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) text.append(";").append(fields[i]);
    return text;
}

void GameInfo::SyncCloudData(std::string_view cloudData) {
    const std::vector<std::string_view> fields = SplitFields(cloudData);
    // The exact count is required before a field is read by index; it also catches a text that was
    // cut short or has an extra ";".
    if (fields.size() != kCloudFieldCount) {
        throw RecordTextError("the save text has " + std::to_string(fields.size()) +
                              " fields separated by \";\", not " + std::to_string(kCloudFieldCount));
    }
    for (int i = 0; i < kCloudFieldCount; ++i) {
        // Content in an unused field is refused and not silently dropped.
        const bool used =
            i == kCloudAccountField || i == kCloudInventoryField || i == kCloudStoreField || i == kCloudEtcField;
        if (!used && !fields[static_cast<size_t>(i)].empty())
            throw RecordTextError("field " + std::to_string(i) + " of the save text should be empty");
    }
    // Every record is decoded and checked before any is replaced, so a bad field changes nothing.
    AccountData account = DecodeField<AccountData>(fields, kCloudAccountField);
    InvenData inventory = DecodeField<InvenData>(fields, kCloudInventoryField);
    StoreData store = DecodeField<StoreData>(fields, kCloudStoreField);
    EtcData etc = DecodeField<EtcData>(fields, kCloudEtcField);
    const RecordRules rules(_tables);
    {
        // Repairs of copies only tell what breaks a rule.
        InvenData inventoryCopy = inventory;
        AccountData accountCopy = account;
        StoreData storeCopy = store;
        EtcData etcCopy = etc;
        RefuseRepairs(kCloudInventoryField, rules.Repair(inventoryCopy));
        // The account is checked against the inventory as it was sent. That equals the repaired
        // copy, because the line above has already thrown if the inventory needed a repair.
        RefuseRepairs(kCloudAccountField, rules.Repair(accountCopy, inventory));
        RefuseRepairs(kCloudStoreField, rules.Repair(storeCopy));
        RefuseRepairs(kCloudEtcField, rules.Repair(etcCopy));
    }
    _accountInfo.Replace(std::move(account));
    _invenInfo.Replace(std::move(inventory));
    _storeInfo.Replace(std::move(store));
    _etcInfo.Replace(std::move(etc));
    // Called directly and not through SaveData, so a store failure reaches the caller as an
    // exception. By then the holders already carry the imported records.
    WriteRecords("import");
}

void GameInfo::Post(GameEventType type) const { Post(EventMsg(type)); }

// Without a link the message is dropped, so the holders can post without testing for one.
void GameInfo::Post(EventMsg msg) const {
    if (_links.post) _links.post(std::move(msg));
}

void GameInfo::ConsumeMoney(std::string_view kind, int owned) const {
    if (_links.consumeMoney) _links.consumeMoney(kind, owned);
}

std::chrono::system_clock::time_point GameInfo::UtcNow() const {
    return _links.utcNow ? _links.utcNow() : TimeMgr::GetUtcNow();
}

}  // namespace og

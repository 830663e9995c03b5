#include "state/GameInfo.h"

#include <array>
#include <vector>

#include "core/ConstHelper.h"
#include "core/TimeMgr.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/trace/Trace.h"

namespace og {

namespace {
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

// Throws, naming the field, unless the field decodes as a T.
template <class T>
void CheckField(const std::vector<std::string_view>& fields, int index) {
    try {
        RecordText::Decode<T>(fields[static_cast<size_t>(index)]);
    } catch (const RecordTextError& e) {
        throw RecordTextError("field " + std::to_string(index) + ": " + e.what());
    }
}
}  // namespace

GameInfo::GameInfo(const RecordTables& tables, GameInfoLinks links) : _tables(tables), _links(std::move(links)) {}

void GameInfo::FirstSetting() {
    const bool isNew = _accountInfo.FirstSetting(*this);
    _battleInfo.FirstSetting(*this);
    _invenInfo.FirstSetting(*this);
    _storeInfo.FirstSetting(*this);
    _etcInfo.FirstSetting(*this);
    if (isNew) NewGame();
}

void GameInfo::NewGame() {
    _accountInfo.NewGame();
    _invenInfo.NewGame();
}

void GameInfo::WriteRecords() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store) throw engine::PreferenceStoreError("no preference store is open");
    store->WriteGroup([this] {
        _accountInfo.SaveDataToLocal();
        _invenInfo.SaveDataToLocal();
        _storeInfo.SaveDataToLocal();
        _etcInfo.SaveDataToLocal();
    });
    engine::Trace::Emit("save", {{"keys", {_accountInfo.key(), _invenInfo.key(), _storeInfo.key(), _etcInfo.key()}}});
}

void GameInfo::SaveData() {
    try {
        WriteRecords();
    } catch (const engine::PreferenceStoreError& e) {
        engine::Log::Error(std::string("Saving the player's records failed: ") + e.what());
    }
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
}

void GameInfo::GameOver() {
    _battleInfo.Money = _battleInfo.Score();
    _accountInfo.GameOver(_battleInfo.Score());
}

void GameInfo::EarnMoney(bool isDouble) {
    if (isDouble) _battleInfo.Money = _battleInfo.Score() + _battleInfo.Money;
    _invenInfo.AddMoney(_battleInfo.Money);
    engine::Trace::Emit("gold", {{"amount", _battleInfo.Money}, {"double", isDouble}});
}

int GameInfo::UnlockRandom(Res::LoaderType loaderType) {
    const int resIdx = _invenInfo.UnlockRandom(loaderType);
    if (resIdx != ConstHelper::kInvalidValue) _accountInfo.EquipItem(loaderType, resIdx);
    return resIdx;
}

int GameInfo::Buy(Res::LoaderType loaderType, std::string_view resId) {
    const int resIdx = _invenInfo.Buy(loaderType, resId);
    if (resIdx != ConstHelper::kInvalidValue) _accountInfo.EquipItem(loaderType, resIdx);
    return resIdx;
}

std::string GameInfo::TranslateSaveData() const {
    std::array<std::string, kCloudFieldCount> fields;
    fields[kCloudAccountField] = _accountInfo.TranslateSaveData();
    fields[kCloudInventoryField] = _invenInfo.TranslateSaveData();
    fields[kCloudStoreField] = _storeInfo.TranslateSaveData();
    fields[kCloudEtcField] = _etcInfo.TranslateSaveData();
    std::string text = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) text.append(";").append(fields[i]);
    return text;
}

void GameInfo::SyncCloudData(std::string_view cloudData) {
    const std::vector<std::string_view> fields = SplitFields(cloudData);
    if (fields.size() != kCloudFieldCount) {
        throw RecordTextError("the save text has " + std::to_string(fields.size()) +
                              " fields separated by \";\", not " + std::to_string(kCloudFieldCount));
    }
    for (int i = 0; i < kCloudFieldCount; ++i) {
        const bool used =
            i == kCloudAccountField || i == kCloudInventoryField || i == kCloudStoreField || i == kCloudEtcField;
        if (!used && !fields[static_cast<size_t>(i)].empty())
            throw RecordTextError("field " + std::to_string(i) + " of the save text should be empty");
    }
    // Every record is decoded once before any is replaced, so a bad field changes nothing.
    CheckField<AccountData>(fields, kCloudAccountField);
    CheckField<InvenData>(fields, kCloudInventoryField);
    CheckField<StoreData>(fields, kCloudStoreField);
    CheckField<EtcData>(fields, kCloudEtcField);
    _accountInfo.SyncClouadData(fields[kCloudAccountField]);
    _invenInfo.SyncClouadData(fields[kCloudInventoryField]);
    _storeInfo.SyncClouadData(fields[kCloudStoreField]);
    _etcInfo.SyncClouadData(fields[kCloudEtcField]);
    WriteRecords();
}

void GameInfo::Post(GameEventType type) const { Post(EventMsg(type)); }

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

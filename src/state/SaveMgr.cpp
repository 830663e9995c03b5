/*
 * Maps the game's saves onto whichever preference store is current at the time of each call;
 * nothing is cached here. Records travel as strings, and the other values go under fixed or given
 * keys. An unreadable record is copied to a backup key and removed from its own, so it then reads
 * as absent. With no store open, every call throws PreferenceStoreError.
 */
#include "state/SaveMgr.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace og {

namespace {
engine::PreferenceStore& Store() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store) throw engine::PreferenceStoreError("no preference store is open");
    return *store;
}
}  // namespace

std::string SaveMgr::BackUpRecord(std::string_view key) {
    engine::PreferenceStore& store = Store();
    const std::string base = std::string(key) + "_corrupt";
    std::string backupKey = base;
    // Numbering starts at 2: with "inventory_corrupt" taken, "inventory_corrupt2" is tried next.
    // Earlier backups are never overwritten.
    for (int n = 2; store.HasKey(backupKey); ++n) backupKey = base + std::to_string(n);
    store.CopyKey(key, backupKey);
    return backupKey;
}

std::string SaveMgr::SetAsideRecord(std::string_view key, std::string_view reason) {
    engine::PreferenceStore& store = Store();
    std::string backupKey;
    // The copy must come before the delete, which would leave nothing to copy.
    store.WriteGroup([&] {
        backupKey = BackUpRecord(key);
        store.DeleteKey(key);
    });
    engine::Log::Error("The saved record \"" + std::string(key) + "\" cannot be read (" + std::string(reason) +
                       "); its text is kept under \"" + backupKey + "\" and the record starts over");
    return backupKey;
}

void SaveMgr::SaveValue(std::string_view key, int value) { Store().SetInt(key, value); }
// An absent key and a stored 0 look the same here; ExistValue tells them apart.
int SaveMgr::LoadValue(std::string_view key) { return Store().GetInt(key, 0); }
bool SaveMgr::ExistValue(std::string_view key) { return Store().HasKey(key); }

void SaveMgr::DeleteValue(std::string_view key) {
    if (Store().HasKey(key)) Store().DeleteKey(key);
}

void SaveMgr::SaveString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string SaveMgr::LoadString(std::string_view key) { return Store().GetString(key, ""); }

void SaveMgr::SaveBgmVolume(float value) { Store().SetFloat(kBgmVolumeKey, value); }
void SaveMgr::SaveSeVolume(float value) { Store().SetFloat(kSeVolumeKey, value); }
float SaveMgr::LoadBgmVolume() { return Store().GetFloat(kBgmVolumeKey, 1.0f); }
float SaveMgr::LoadSeVolume() { return Store().GetFloat(kSeVolumeKey, 1.0f); }

void SaveMgr::SaveLanguage(std::string_view language) { SaveString(kLanguageKey, language); }
std::string SaveMgr::LoadLanguage() { return LoadString(kLanguageKey); }
bool SaveMgr::ExistLanguage() { return ExistValue(kLanguageKey); }

// The key's presence is the mark. ExistExcelChecking asks only whether the key exists, so the 0
// carries no meaning.
void SaveMgr::SaveExcelChecking(std::string_view key) { SaveValue(key, 0); }
bool SaveMgr::ExistExcelChecking(std::string_view key) { return ExistValue(key); }
void SaveMgr::DeleteExcelChecking(std::string_view key) { Store().DeleteKey(key); }

void SaveMgr::DeleteAll() { Store().DeleteAll(); }

}  // namespace og

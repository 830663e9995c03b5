#pragma once
// The game's only door to persistent storage: plain values and whole records (record
// text, see RecordText.h) by key over the engine's preference store. Absent keys read as
// 0, "", null or, for volumes, 1.

#include <optional>
#include <string>
#include <string_view>

#include "state/RecordText.h"

namespace og {

class SaveMgr {
public:
    // Stores the record text of `tClass` under `key`, replacing any earlier value.
    template <class T>
    static void SaveClassData(std::string_view key, const T& tClass) {
        SaveString(key, RecordText::Encode(tClass));
    }
    // None when `key` is absent; throws RecordTextError when its text does not decode to a T.
    template <class T>
    static std::optional<T> LoadClassData(std::string_view key) {
        if (!ExistValue(key)) return std::nullopt;
        return RecordText::Decode<T>(LoadString(key));
    }
    // As LoadClassData, but an undecodable record is moved aside (see SetAsideRecord) and
    // reads as absent, so the caller starts it over without losing the old text.
    template <class T>
    static std::optional<T> LoadClassDataOrSetAside(std::string_view key) {
        try {
            return LoadClassData<T>(key);
        } catch (const RecordTextError& e) {
            SetAsideRecord(key, e.what());
            return std::nullopt;
        }
    }
    // Moves the value under `key`, byte for byte whatever its kind, to the first free key of
    // "<key>_corrupt", "<key>_corrupt2", ... in one write, and logs an error naming both keys
    // and `reason`. Returns the new key.
    static std::string SetAsideRecord(std::string_view key, std::string_view reason);
    // Copies the value under `key` byte for byte to the first free backup key (as above)
    // and returns that key; the record stays.
    static std::string BackUpRecord(std::string_view key);

    static void SaveValue(std::string_view key, int value);
    static int LoadValue(std::string_view key);
    static bool ExistValue(std::string_view key);
    static void DeleteValue(std::string_view key);
    static void SaveString(std::string_view key, std::string_view value);
    static std::string LoadString(std::string_view key);

    static void SaveBgmVolume(float value);
    static void SaveSeVolume(float value);
    static float LoadBgmVolume();
    static float LoadSeVolume();

    static void SaveLanguage(std::string_view language);
    static std::string LoadLanguage();
    static bool ExistLanguage();

    static void SaveExcelChecking(std::string_view key);
    static bool ExistExcelChecking(std::string_view key);
    static void DeleteExcelChecking(std::string_view key);

    static void DeleteAll();

    static constexpr std::string_view kLanguageKey = "language";
    static constexpr std::string_view kBgmVolumeKey = "bgm_volume";
    static constexpr std::string_view kSeVolumeKey = "se_volume";
};

}  // namespace og

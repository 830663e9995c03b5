#pragma once
// The game's only door to persistent storage: plain values by key over the engine's
// preference store. Absent keys read as 0, "" or, for volumes, 1.

#include <string>
#include <string_view>

namespace og {

class SaveMgr {
public:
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

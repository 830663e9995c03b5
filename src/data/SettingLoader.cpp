/*
 * Reads the game's settings from a single table whose members are the fields themselves, with no
 * records or ids. The values go straight into the loader's own members, from game balance numbers
 * to ad settings and spawn angles. A bad field surfaces as a TableError carrying the table's path.
 */
#include "data/SettingLoader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "data/TableField.h"
#include "util/ExtensionMethos.h"

namespace og {

void SettingLoader::LoadAllData() {
    using Res::TableField;
    using E = ExtensionMethos;
    const JsonValue table = GetResTable(kJsonName);
    // Read in this order, so the first missing required key is the one reported.
    try {
        // Each member is assigned as it is read, so a throw part way leaves the earlier ones set.
        // When loading through Create, the exception also discards the loader, so nobody receives
        // it half filled.
        _feverCount = E::GetJsonInt(table, "feverCount");
        _planetHp = E::GetJsonInt(table, "planetHp");
        _money = E::GetJsonInt(table, "money");
        _unlockRandomPrice = E::GetJsonInt(table, "unlockRandomPrice");
        _itemMinSpawnTime = E::GetJsonFloatAbs(table, "itemMinSpawnTime");
        _itemMaxSpawnTime = E::GetJsonFloatAbs(table, "itemMaxSpawnTime");
        _adsCount = E::GetJsonInt(table, "adsCount");
        _adsTime = E::GetJsonInt(table, "adsTime");
        _adsRewardMoney = E::GetJsonInt(table, "adsRewardMoney");
        _enemySpawnAngles = TableField::RequireIntList(table, "enemySpawnAngles");
        _itemSpawnAngles = TableField::RequireIntList(table, "itemSpawnAngles");
        _forcedEng = TableField::RequireBool(table, "forcedEng");
        _testMode = TableField::RequireBool(table, "testMode");
        // These strings fall back to "" when no value comes back, so they need no error path of
        // their own.
        _testAosBanner = E::GetJsonString(table, "testAosBanner").value_or("");
        _testIosBanner = E::GetJsonString(table, "testIosBanner").value_or("");
        _testAosInterstitial = E::GetJsonString(table, "testAosInterstitial").value_or("");
        _testIosInterstitial = E::GetJsonString(table, "testIosInterstitial").value_or("");
        _testAosVideo = E::GetJsonString(table, "testAosVideo").value_or("");
        _testIosVideo = E::GetJsonString(table, "testIosVideo").value_or("");
    } catch (const std::invalid_argument& e) {
        throw Res::TableError(TablePath(kJsonName) + ": " + e.what());
    }
}

}  // namespace og

#pragma once
// The game's tuning settings, one object of named fields in the table "setting".

#include <string>
#include <vector>

#include "data/ResLoader.h"

namespace og {

class SettingLoader final : public ResLoader {
public:
    static constexpr const char* kJsonName = "setting";

    // Throws TableError naming the first required key that is missing or malformed.
    void LoadAllData() override;

    int _feverCount = 0;
    int _planetHp = 0;
    int _unlockRandomPrice = 0;
    int _adsRewardMoney = 0;
    int _money = 0;
    float _itemMinSpawnTime = 0.0f;  // seconds
    float _itemMaxSpawnTime = 0.0f;  // seconds
    int _adsCount = 0;
    int _adsTime = 0;  // seconds
    bool _forcedEng = false;
    bool _testMode = false;
    std::vector<int> _enemySpawnAngles;  // degrees
    std::vector<int> _itemSpawnAngles;   // degrees
    std::string _testAosBanner;
    std::string _testIosBanner;
    std::string _testAosInterstitial;
    std::string _testIosInterstitial;
    std::string _testAosVideo;
    std::string _testIosVideo;
};

}  // namespace og

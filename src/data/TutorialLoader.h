#pragma once
// The steps of the tutorial, table "tutorial"; the first step is "tuto_1" and each names
// the next by "nextTutoId".

#include <string>
#include <vector>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class Tutorial final : public Data {
public:
    void Load(const JsonValue& obj) override;

    int _tutorialUiIndex = 0;           // panel of the popup that shows this step
    int _tutorialPageIndex = 0;         // page of that panel
    bool _enemyPause = false;           // the step's enemy is stunned when the step ends by distance
    bool _shipPause = false;            // the ship is held still during the step
    float _spawnAngle = 0.0f;           // degrees
    float _nextTutoParam = 0.0f;        // seconds for "time", distance from the centre for "distance"
    std::string _spawnEnemy;            // enemy id spawned when the page opens; "" for none
    std::string _nextTutorialId;        // "" for the last step
    std::string _nextTutoType;          // "enemyDie", "time", "distance"; anything else: the player ends it
    std::vector<std::string> _captIds;  // caption ids of the page's labels, in label order
};
}  // namespace Res

class TutorialLoader final : public ResKeyIdxLoaderOf<Res::Tutorial> {
public:
    static constexpr const char* kJsonName = "tutorial";
    TutorialLoader() : ResKeyIdxLoaderOf(kJsonName) {}
};

}  // namespace og

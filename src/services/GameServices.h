#pragma once
// What the lower layers ask of the game's one manager: the player's records, ads, platform
// services, house ads, the bus, scene changes and the caption language. The manager says how
// to reach it, so that code below it never includes it and it is still made on first use.

#include <string_view>

#include "base/EventMsg.h"
#include "util/LangType.h"

namespace og {

class AdsCtrl;
class AwsComponent;
class GameInfo;
class PlatformServiceCtrl;

class GameServices {
public:
    // The manager, made on first use; none before it said how to reach it or when it
    // cannot be made.
    static GameServices* Find();
    static void SetFinder(GameServices* (*finder)());

    // None when they could not be loaded at start-up.
    virtual GameInfo* gameInfo() const = 0;
    virtual AdsCtrl* adsCtrl() const = 0;
    virtual PlatformServiceCtrl* serviceCtrl() const = 0;
    // None until a game-scene set-up found the internet reachable.
    virtual AwsComponent* Aws() const = 0;
    virtual void PushEventMsg(EventMsg eventMsg) = 0;
    virtual void MoveScene(std::string_view targetSceneName, bool skipLoading) = 0;
    virtual void SetLangType(LangType langType) = 0;

protected:
    GameServices() = default;
    GameServices(const GameServices&) = default;
    GameServices& operator=(const GameServices&) = default;
    ~GameServices() = default;
};

}  // namespace og

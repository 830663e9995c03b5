#pragma once
// The one persistent manager: owns the event bus and the player's records, runs the frame
// step (one bus message per frame), changes scenes, saves on focus changes and at quit,
// and holds the caption language.

#include <memory>
#include <string>
#include <string_view>

#include "base/EventHandleDelegate.h"
#include "base/EventMsg.h"
#include "base/GameEventType.h"
#include "base/Singletons.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/GameContext.h"
#include "gameplay/LoadedPlayTables.h"
#include "state/GameInfo.h"
#include "state/GameRecordTables.h"
#include "ui/GameActions.h"
#include "util/LangType.h"

namespace og {

class AdsCtrl;
class AwsComponent;
class CameraCtrl;
class GameStateMgr;
class EventHandler;
class GameScene;
class LabelEffectMgr;
class PlatformServiceCtrl;
class PreGameScene;
class UiRootCtrl;

class GameMgr final : public DontDestroySingleton<GameMgr>, public GameActions {
public:
    GameMgr();
    ~GameMgr() override;

    // The pre-game scene's set-up: starts the ads (once per run) and chooses the language;
    // the UI root is not kept.
    void Init(PreGameScene& scene, UiRootCtrl* gameUi);
    // The game scene's set-up: frame rate, screen sleep, bus emptied, UI root kept.
    void Init(GameScene& scene, UiRootCtrl* gameUi);

    // Forwarders to the bus; they do nothing once quitting has begun.
    void RegisterEventListener(GameEventType evtType, EventHandleDelegate handleDelegate);
    void UnregisterEventListener(GameEventType evtType, EventHandleDelegate handleDelegate);
    void PushEventMsg(EventMsg eventMsg) override;

    // Saves, empties the bus, takes down the UI root and loads the named scene.
    void MoveScene(std::string_view targetSceneName, bool skipLoading = false) override;
    void SetPause(bool pause, bool characterPause = false);
    // Chooses the start-up language from the settings' forced English and the device.
    void SetInitLangType();
    // Reloads the caption and image tables in `langType`, then saves the choice; when a
    // table cannot be loaded the error is logged and nothing is saved.
    void SetLangType(LangType langType) override;
    // English when forced, otherwise Korean on a Korean device and English on any other.
    static LangType ChooseInitLangType(bool forcedEng, bool deviceIsKorean);

    // What the manager hands to the scenes it sets up; its parts live as long as the manager.
    GameContext& context() { return _context; }
    const PlayContext& playContext() const override { return _context; }
    EventHandler* eventHandler() const;
    // The player's records; none when they could not be loaded at start-up.
    GameInfo* gameInfo() const override { return _gameInfo.get(); }
    // The floating-label pool; emptied at every game-scene set-up.
    LabelEffectMgr* labelEffectMgr() const override { return _labelEffectMgr.get(); }
    AdsCtrl* adsCtrl() const override { return _adsCtrl.get(); }
    PlatformServiceCtrl* serviceCtrl() const override { return _serviceCtrl.get(); }
    // The house-ads client; none until a game-scene set-up found the internet reachable.
    AwsComponent* Aws() const override;
    UiRootCtrl* gameUi() const override;
    GameStateMgr* gameStateMgr() const { return _gameStateMgr.get(); }
    // The game scene's camera controller; none outside the game scene.
    CameraCtrl* camCtrl() const;
    // Name of the game scene's sprite atlas of the play field.
    const std::string& PlayableAtlas() const { return _playableAtlas; }
    LangType langType() const { return _langType; }
    bool isInGameUi() const { return _isInGameUi; }
    bool Pause = false;

protected:
    void SingletonAwaked() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    // The frame step.
    void Update() override;

private:
    void UninitMember();
    engine::Routine LoadAsyncScene(std::string sceneName);
    engine::Routine WaitOnApplicationFocuse();

    GameContext _context;
    LoadedPlayTables _playTables;
    engine::Ref<AwsComponent> _aws;
    bool _noCloud = false;  // said once that house ads are off
    GameRecordTables _recordTables;
    std::unique_ptr<GameInfo> _gameInfo;
    engine::Ref<UiRootCtrl> _gameUi;
    std::unique_ptr<AdsCtrl> _adsCtrl;
    std::unique_ptr<PlatformServiceCtrl> _serviceCtrl;
    std::unique_ptr<GameStateMgr> _gameStateMgr;
    std::unique_ptr<LabelEffectMgr> _labelEffectMgr;
    engine::Ref<CameraCtrl> _camCtrl;
    std::string _playableAtlas;
    LangType _langType = LangType::Kr;
    bool _isInGameUi = false;
};

}  // namespace og

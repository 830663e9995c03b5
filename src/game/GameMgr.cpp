/*
 * Owns the game's long-lived services and ties them to whichever scene is running. The constructor
 * builds the parts and wires the records to them through callbacks, SingletonAwaked adds the event
 * bus and loads the records, and one of the two Init calls follows for each scene. Update then
 * drives save retries, messages and the state machine, until MoveScene saves, tears the scene's
 * parts down and loads the next. The context is filled in stages along this path, and the records
 * may be absent for the whole run, so each use here checks them.
 */
#include "game/GameMgr.h"

#include "base/EventHandler.h"
#include "data/ResourceMgr.h"
#include "data/ResourceMgrUtil.h"
#include "data/TableLookup.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/GameScene.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/LabelEffectMgr.h"
#include "services/AdsCtrl.h"
#include "services/AwsComponent.h"
#include "services/AwsSettings.h"
#include "services/PlatformServiceCtrl.h"
#include "services/SoundMgr.h"
#include "state/SaveMgr.h"
#include "ui/CaptionIds.h"
#include "ui/PopupManager.h"
#include "ui/ServiceCaptions.h"
#include "ui/pages/GameUiCtrl.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
// Picks the text for a failed save; a fault without a caption of its own gets the general one.
std::string_view SaveFailedCaption(engine::sqlite::StoreFault fault) {
    switch (fault) {
        case engine::sqlite::StoreFault::Locked:
            return CaptionId::kSaveFailedLocked;
        case engine::sqlite::StoreFault::ReadOnly:
            return CaptionId::kSaveFailedReadOnly;
        case engine::sqlite::StoreFault::DiskFull:
            return CaptionId::kSaveFailedDiskFull;
        default:
            return CaptionId::kSaveFailed;
    }
}

// Settings that cannot be read count as configured: the house-ads client reports them.
bool CloudConfigured() {
    try {
        return AwsSettings::Get().hasCloud();
    } catch (const AwsSettingsError&) {
        return true;
    }
}

// The layers below reach the manager only through its services, and still make it on first use.
[[maybe_unused]] const bool kServicesFindable = [] {
    GameServices::SetFinder([]() -> GameServices* { return GameMgr::Instance(); });
    return true;
}();
}  // namespace

// The state manager receives the context while it is still empty. The pointers to the parts are
// set at the end of this constructor, the bus on awaking, and the sounds and the pool in the Init
// calls.
GameMgr::GameMgr()
    : _adsCtrl(std::make_unique<AdsCtrl>()),
      _serviceCtrl(std::make_unique<PlatformServiceCtrl>()),
      _gameStateMgr(std::make_unique<GameStateMgr>(_context)),
      _labelEffectMgr(std::make_unique<LabelEffectMgr>()) {
    _gameStateMgr->SetPopupOpener(&CommonUtil::ShowPopup);
    GameInfoLinks links;
    // These callbacks capture the manager, so the records must not outlive it; owning them here
    // ensures that.
    links.transToPlay = [this] { _gameStateMgr->SetState(GameStates::TransToPlay); };
    links.post = [this](EventMsg msg) { PushEventMsg(std::move(msg)); };
    links.showInterstitial = [this](VoidCallback cb) {
        // The ad's result is ignored: the caller's callback runs whatever it was, so play does not
        // hang on an ad.
        _adsCtrl->ShowInterstitial([cb = std::move(cb)](bool) {
            if (cb) cb();
        });
    };
    links.reportScore = [this](int score) { _serviceCtrl->ReportScore(score); };
    links.consumeMoney = [](std::string_view kind, int owned) {
        PlatformServiceCtrl::CustomConsumeMoneyEvent(std::string(kind), owned);
    };
    links.saveFailed = [](engine::sqlite::StoreFault fault) {
        CommonUtil::ShowMsgPopup(PopupBtType::kOk, SaveFailedCaption(fault), "", nullptr);
    };
    _gameInfo = std::make_unique<GameInfo>(_recordTables, std::move(links));
    _context.records = _gameInfo.get();
    _context.tables = &_playTables;
    _context.states = _gameStateMgr.get();
    _context.labels = _labelEffectMgr.get();
}

GameMgr::~GameMgr() = default;

EventHandler* GameMgr::eventHandler() const { return _context.bus.Get(); }
UiRootCtrl* GameMgr::gameUi() const { return _gameUi.Get(); }

CameraCtrl* GameMgr::camCtrl() const { return _camCtrl.Get(); }

void GameMgr::SingletonAwaked() {
    // The bus is added before the records load, because they have been given a callback that posts
    // messages.
    _context.bus = &gameObject().AddComponent<EventHandler>();
    // Without its tables or its store the game cannot know the player; it then runs
    // without records rather than saving half-loaded ones over the real ones.
    try {
        _gameInfo->FirstSetting();
    } catch (const std::runtime_error& e) {  // a table or a store failure
        engine::Log::Error(std::string("The player's records cannot be loaded: ") + e.what());
        _gameInfo.reset();
        // Cleared together with the records, so that nothing reaches the destroyed object through
        // the context.
        _context.records = nullptr;
    }
    // The records' first setting has made the resource manager, when there can be one.
    _playTables.SetResources(ResourceMgr::Instance());
}

void GameMgr::Init(PreGameScene& /*scene*/, UiRootCtrl* gameUi) {
    // While this is false, MoveScene skips the fade and a save started by a focus change waits.
    _isInGameUi = false;
    _adsCtrl->Init(gameUi);
    SetInitLangType();
    _context.sounds = SoundMgr::Instance();
    if (SoundMgr* sound = _context.sounds.Get()) sound->ApplyVolumes();
}

void GameMgr::Init(GameScene& scene, UiRootCtrl* gameUi) {
    _isInGameUi = true;
    _camCtrl = scene.playField.camCtrl;
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetKeepScreenAwake(true);
    // Cleared ahead of the set-up below, so whatever that puts on the bus is kept.
    if (EventHandler* bus = _context.bus.Get()) bus->Clear();
    _gameUi = gameUi;
    if (gameUi) gameUi->SetContext(_context);
    _playableAtlas = scene.playField.playableAtlas;
    _context.pool = scene.playField.pool;
    _gameStateMgr->Init(scene);
    _labelEffectMgr->Init(gameUi);
    // Tried on each entry into a game scene until it is settled. Being offline leaves both marks
    // unset, so the next scene tries again, while missing cloud settings are remembered and logged
    // once.
    if (!_aws && !_noCloud &&
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        if (CloudConfigured()) {
            _aws = &gameObject().AddComponent<AwsComponent>();
        } else {
            _noCloud = true;
            engine::Log::Info(
                "GameMgr: house ads are off: the online settings configure no cloud (for a local one: "
                "scripts/local-cloud.sh start; for a real one: README, \"Online services\")");
        }
    }
}

AwsComponent* GameMgr::Aws() const { return _aws.Get(); }

void GameMgr::RegisterEventListener(GameEventType evtType, EventHandleDelegate handleDelegate) {
    _context.Listen(handleDelegate, {evtType}, true);
}

void GameMgr::UnregisterEventListener(GameEventType evtType, EventHandleDelegate handleDelegate) {
    _context.Listen(handleDelegate, {evtType}, false);
}

void GameMgr::PushEventMsg(EventMsg eventMsg) { _context.Post(std::move(eventMsg)); }

void GameMgr::Update() {
    // Saves are retried in a pause too.
    if (_gameInfo) _gameInfo->Tick(runtime().time().unscaledTime);
    if (Pause) return;
    // Messages go out before the states update, so a state sees their effects in the same frame.
    // During a pause neither happens.
    if (EventHandler* bus = _context.bus.Get()) bus->DispatchEventMsg();
    _gameStateMgr->Update();
}

// The order matters: the records are saved and the popups hidden while the old scene's parts are
// still set up, then those parts are released, and only then does loading start.
void GameMgr::MoveScene(std::string_view targetSceneName, bool /*skipLoading*/) {
    if (_isInGameUi)
        if (auto* gameUi = dynamic_cast<GameUiCtrl*>(_gameUi.Get())) gameUi->FadeActive();
    if (_gameInfo) _gameInfo->SaveData();
    // The popup manager is first needed here, as the pre-game scene is left.
    _context.popups = PopupManager::Instance();
    if (PopupManager* popups = _context.popups.Get()) {
        popups->SetContext(_context);
        popups->ForceHidePopup();
    }
    UninitMember();
    // The name is copied into a string because the routine goes on after this call returns, when
    // the caller's view may no longer be valid.
    StartRoutine(LoadAsyncScene(std::string(targetSceneName)));
}

// The bus is cleared but not destroyed, since the same one serves the next scene.
void GameMgr::UninitMember() {
    if (EventHandler* bus = _context.bus.Get()) bus->Clear();
    if (UiRootCtrl* ui = _gameUi.Get()) ui->Uninit();
    _gameStateMgr->Uninit();
    engine::Log::Info("GameMgr UninitMember Complete!");
}

engine::Routine GameMgr::LoadAsyncScene(std::string sceneName) {
    const auto load = runtime().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await engine::NextFrame{};
}

void GameMgr::SetPause(bool pause, bool /*characterPause*/) { Pause = pause; }

// Korean is chosen only for a Korean device with English not forced; every other case gives
// English.
LangType GameMgr::ChooseInitLangType(bool forcedEng, bool deviceIsKorean) {
    if (forcedEng) return LangType::En;
    return deviceIsKorean ? LangType::Kr : LangType::En;
}

void GameMgr::SetInitLangType() {
    const bool deviceIsKorean = CommonUtil::GetLangType(engine::Application::systemLanguage()) == LangType::Kr;
    // A settings table that cannot be read counts as English not forced.
    const bool forcedEng = Res::TryTable([] { return ResourceMgrUtil::SettingLoader()->_forcedEng; }).value_or(false);
    SetLangType(ChooseInitLangType(forcedEng, deviceIsKorean));
}

void GameMgr::SetLangType(LangType langType) {
    // Set before the tables are tried, so langType stays the current choice even when loading them
    // fails.
    _langType = langType;
    // A language whose tables cannot be loaded is not saved.
    const bool changed = Res::TryTable(
        [langType] {
            if (ResourceMgr* resources = ResourceMgr::Instance()) {
                resources->ChangeLanguage(langType);
                // Handed out after the language change, so that the service captions come from the
                // new tables.
                ServiceCaptions::Hand();
            }
        },
        "language change failed: ");
    if (!changed) return;
    try {
        SaveMgr::SaveLanguage(CommonUtil::GetLangString(langType));
    } catch (const engine::PreferenceStoreError& e) {
        // A failed write costs only the memory of the choice; the language stays in use for this
        // run.
        engine::Log::Warning(std::string("The language choice was not saved: ") + e.what());
    }
}

// Both losing and gaining focus lead to a save.
void GameMgr::OnApplicationFocus(bool /*focused*/) {
    if (_gameInfo) StartRoutine(WaitOnApplicationFocuse());
}

// Before the game scene is entered the save waits frame by frame. The records are checked again
// afterwards, as they were last checked before the wait.
engine::Routine GameMgr::WaitOnApplicationFocuse() {
    while (!_isInGameUi) co_await engine::NextFrame{};
    if (_gameInfo) _gameInfo->SaveData();
}

// The bus goes first and its reference is reset, so the final save runs with no bus to deliver
// messages. The base class is told last, once the records are saved.
void GameMgr::OnApplicationQuit() {
    if (EventHandler* bus = _context.bus.Get()) runtime().Destroy(*bus);
    _context.bus.Reset();
    if (_gameInfo) _gameInfo->SaveData();
    DontDestroySingleton<GameMgr>::OnApplicationQuit();
}

}  // namespace og

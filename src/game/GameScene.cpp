/*
 * Starts the two scenes: each builds its UI root from a template, hands it to the manager's set-up
 * and only then initialises it. The game scene also sets bloom from the player's records, at start
 * and on RefreshEffectOnOff. Without a manager or UI root, the remaining steps still run.
 */
#include "gameplay/GameScene.h"

#include "base/ConstHelper.h"
#include "base/EventHandleDelegate.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenEffects.h"
#include "engine/runtime/Runtime.h"
#include "game/GameMgr.h"
#include "ui/pages/GameUiCtrl.h"
#include "ui/pages/PreGameUiCtrl.h"

namespace og {

namespace {
// Builds a scene UI template at the origin and returns its root controller, or none.
template <class Root>
Root* BuildUiRoot(engine::Runtime& runtime, std::string_view path) {
    engine::SceneObject* object = runtime.Instantiate(path);
    Root* root = object ? object->GetComponent<Root>() : nullptr;
    if (object && !root) engine::Log::Error("The template " + std::string(path) + " has no UI root");
    return root;
}
}  // namespace

void PreGameScene::Awake() {
    UiRootCtrl* uiRoot = BuildUiRoot<PreGameUiCtrl>(runtime(), ConstHelper::kPreGameSceneUiPfPath);
    if (GameMgr* mgr = GameMgr::Instance()) mgr->Init(*this, uiRoot);
    if (uiRoot) uiRoot->Init();
}

std::string_view GameScene::GetPrefabPath() const { return ConstHelper::kGameSceneUiPfPath; }

void GameScene::Start() {
    UiRootCtrl* gameUi = BuildUiRoot<GameUiCtrl>(runtime(), GetPrefabPath());
    // The scene's builder assigns gameMgr after adding this component, so it is read here and not
    // in an Awake.
    GameMgr* mgr = gameMgr.Get();
    if (mgr) mgr->Init(*this, gameUi);
    if (gameUi) gameUi->Init();
    // Comes after the manager's Init, which empties the bus.
    if (mgr)
        mgr->RegisterEventListener(GameEventType::RefreshEffectOnOff,
                                   EventHandleDelegate::Bind<&GameScene::HandleEventType>(this));
    ApplyBloomSetting();
}

void GameScene::HandleEventType(const EventMsg& eventMsg) {
    if (eventMsg._evtType == GameEventType::RefreshEffectOnOff) ApplyBloomSetting();
}

void GameScene::ApplyBloomSetting() {
    const GameMgr* mgr = gameMgr.Get();
    const GameInfo* records = mgr ? mgr->gameInfo() : nullptr;
    // Bloom goes off only when records exist and EffectOff() is true; with no manager or records
    // it is on.
    engine::ScreenEffects::Current().SetBloomEnabled(!(records && records->etcInfo().EffectOff()));
}

}  // namespace og

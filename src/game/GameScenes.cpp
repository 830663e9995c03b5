#include "game/GameScenes.h"

#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameMgr.h"
#include "game/PlayFieldBuilder.h"
#include "gameplay/GameScene.h"
#include "gameplay/LabelEffectMgr.h"
#include "ui/UiTemplates.h"

namespace og {

void RegisterGameContent(engine::Runtime& runtime, const CameraFit& cameraFit) {
    runtime.RegisterScene(std::string(ConstHelper::kPregameScene),
                          [](engine::Runtime& rt) { rt.CreateObject("PreGameScene").AddComponent<PreGameScene>(); });
    // The game scene is entered from the pre-game scene, whose start has made the game
    // manager; the scene plays with it and its play field with the manager's context.
    runtime.RegisterScene(std::string(ConstHelper::kGameScene), [cameraFit](engine::Runtime& rt) {
        auto& scene = rt.CreateObject("GameScene").AddComponent<GameScene>();
        GameMgr* mgr = rt.FindObjectOfType<GameMgr>();
        if (!mgr) {
            engine::Log::Error("The game scene has no game manager to play with");
            return;
        }
        scene.gameMgr = mgr;
        scene.playField = BuildPlayField(rt, mgr->context(), cameraFit);
    });
    RegisterUiTemplates(runtime);
    LabelEffectMgr::RegisterTemplates(runtime);
}

}  // namespace og
